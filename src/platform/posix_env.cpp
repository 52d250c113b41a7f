/*
 * Answers questions about the user's POSIX session: where documents go, where the executable
 * lives, how byte paths become wide strings and back, and the monotonic and local clocks.
 * UserDocumentsDir tries the environment first, then the user-dirs.dirs file found through
 * XDG_CONFIG_HOME or HOME, then HOME/Documents, and last RunningExecutableDir. WidenPath and
 * NarrowPath are a lossless pair built on the UTF-8 decoder and encoder, and bytes that do not
 * decode pass through as codes U+DC80..U+DCFF.
 */
#include "platform/posix_env.h"

#include <unistd.h>

#include <ctime>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/utf8.h"

namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    // A variable that is unset and one set to the empty string both give the fallback.
    return (v && *v) ? std::string(v) : fallback;
}

// user-dirs.dirs holds lines like XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string DocumentsFromUserDirs(const std::string& home) {
    // A non-empty XDG_CONFIG_HOME wins, else HOME/.config; with neither there is nowhere to look.
    std::string config = EnvOr("XDG_CONFIG_HOME", home.empty() ? std::string() : home + "/.config");
    if (config.empty()) return {};
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(in, line)) {
        // rfind(key, 0) matches only at position 0, so this is a prefix test, and the first
        // matching line decides.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        size_t end = value.rfind('"');
        if (end == std::string::npos) return {};
        value.resize(end);
        // Only a leading $HOME is expanded: with HOME /home/a, "$HOME/Docs" gives /home/a/Docs.
        // Other variables stay literal and fail the absolute-path test below.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (value.empty() || value[0] != '/') return {};
        return value;
    }
    return {};
}

}  // namespace

std::wstring UserDocumentsDir() {
    // Only an absolute value is taken from the environment; a relative one falls through to the
    // file.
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
    // readlink adds no terminator, so the length n builds the string; a failure or empty result
    // gives ".".
    if (n <= 0) return L".";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    // /app has its slash at 0 and gives "/"; /opt/x/app gives /opt/x.
    return WidenPath(slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash));
}

namespace {

constexpr uint32_t kByteEscape = 0xDC00;  // + a byte >= 0x80 that is not valid UTF-8

// Only U+DC80..U+DCFF count, because every byte below 0x80 decodes on its own and is never
// escaped.
bool IsByteEscape(uint32_t cp) { return cp >= kByteEscape + 0x80 && cp <= kByteEscape + 0xFF; }

}  // namespace

std::wstring WidenPath(const std::string& bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const Utf8Sequence d = DecodeUtf8At(bytes, i);
        if (d.valid) {
            out.push_back(static_cast<wchar_t>(d.cp));
            i += d.len;
        } else {
            // The lone byte 0xE9 at the end of the input is an incomplete lead, so it becomes
            // U+DCE9, and NarrowPath turns that back into 0xE9.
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
        // Other codes go through AppendUtf8, which writes U+FFFD for surrogates outside the escape
        // range because keepSurrogate is false.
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
    // Computed in 64 bits and then cut to 32, so the value wraps about every 49.7 days.
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

LocalClock CurrentLocalTime() {
    time_t now = time(nullptr);
    tm parts{};
    // If localtime_r fails, a value-initialized LocalClock is returned.
    if (!localtime_r(&now, &parts)) return {};
    return {parts.tm_hour, parts.tm_min};
}
