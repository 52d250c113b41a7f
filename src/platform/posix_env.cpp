#include "platform/posix_env.h"

#include <unistd.h>

#include <ctime>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : fallback;
}

// user-dirs.dirs holds lines like XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string DocumentsFromUserDirs(const std::string& home) {
    std::string config = EnvOr("XDG_CONFIG_HOME", home.empty() ? std::string() : home + "/.config");
    if (config.empty()) return {};
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        size_t end = value.rfind('"');
        if (end == std::string::npos) return {};
        value.resize(end);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (value.empty() || value[0] != '/') return {};
        return value;
    }
    return {};
}

}  // namespace

std::wstring UserDocumentsDir() {
    if (const char* v = std::getenv("XDG_DOCUMENTS_DIR"); v && v[0] == '/') return WidenPath(v);
    std::string home = EnvOr("HOME", "");
    std::string fromFile = DocumentsFromUserDirs(home);
    if (!fromFile.empty()) return WidenPath(fromFile);
    if (!home.empty()) return WidenPath(home + "/Documents");
    return RunningExecutableDir();
}

std::wstring RunningExecutableDir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return L".";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return WidenPath(slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash));
}

namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kByteEscape = 0xDC00;  // + a byte >= 0x80 that is not valid UTF-8

struct Decoded {
    uint32_t cp = 0;
    size_t len = 1;  // bytes the sequence spans
    bool valid = false;
};

// The UTF-8 sequence at s[i]. A broken one spans one byte; an overlong form or a
// surrogate half is well formed, so it spans its whole length, but is no character:
// an overlong line feed, say, must not sneak into a name written back on one line.
Decoded DecodeAt(const std::string& s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return {};
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp > 0x10FFFF) return {};
    static constexpr uint32_t kSmallestForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = cp < kSmallestForLength[len];
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    return {cp, len, !overlong && !surrogate};
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsByteEscape(uint32_t cp) { return cp >= kByteEscape + 0x80 && cp <= kByteEscape + 0xFF; }

}  // namespace

// Invalid sequences become U+FFFD so a bad file name never stops the program.
std::wstring WidenUtf8(const std::string& s) {
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const Decoded d = DecodeAt(s, i);
        out.push_back(static_cast<wchar_t>(d.valid ? d.cp : kReplacement));
        i += d.len;
    }
    return out;
}

std::string NarrowUtf8(const std::wstring& s) {
    std::string out;
    out.reserve(s.size());
    for (wchar_t wc : s) AppendUtf8(out, static_cast<uint32_t>(wc));
    return out;
}

std::wstring WidenPath(const std::string& bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const Decoded d = DecodeAt(bytes, i);
        if (d.valid) {
            out.push_back(static_cast<wchar_t>(d.cp));
            i += d.len;
        } else {
            out.push_back(static_cast<wchar_t>(kByteEscape + static_cast<unsigned char>(bytes[i])));
            ++i;
        }
    }
    return out;
}

std::string NarrowPath(const std::wstring& path) {
    std::string out;
    out.reserve(path.size());
    for (wchar_t wc : path) {
        const uint32_t cp = static_cast<uint32_t>(wc);
        if (IsByteEscape(cp))
            out.push_back(static_cast<char>(cp - kByteEscape));
        else
            AppendUtf8(out, cp);
    }
    return out;
}

std::filesystem::path StreamPath(const std::string& bytes) { return std::filesystem::path(bytes); }

uint32_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

LocalClock CurrentLocalTime() {
    time_t now = time(nullptr);
    tm parts{};
    if (!localtime_r(&now, &parts)) return {};
    return {parts.tm_hour, parts.tm_min};
}
