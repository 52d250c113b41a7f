// posix_env.h on Windows: the session's folders and clocks from the Win32 API.
// wchar_t holds UTF-16 here, so text converts through surrogate pairs, and paths
// travel as WTF-8 (a lone surrogate, which Windows allows in names, written as its
// three-byte form) so that NarrowPath(WidenPath(b)) and WidenPath(NarrowPath(p)) keep every name.

// windows.h first: the other Windows headers rely on its definitions.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/posix_env.h"

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

struct Decoded {
    uint32_t cp = kReplacement;
    size_t len = 1;
    bool surrogate = false;  // a well-formed three-byte surrogate (WTF-8)
    bool valid = false;
};

// The UTF-8 sequence at s[i]; a broken one spans one byte, an overlong form is never a character.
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
    static constexpr uint32_t kSmallestForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp > 0x10FFFF || cp < kSmallestForLength[len]) return {kReplacement, len, false, false};
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    return {cp, len, surrogate, !surrogate};
}

void AppendUtf16(std::wstring& out, uint32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<wchar_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
}

void AppendUtf8(std::string& out, uint32_t cp) {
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

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD in text and keeps its code in a path.
std::string Narrow(const std::wstring& s, bool keepLoneSurrogates) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const uint32_t u = static_cast<uint16_t>(s[i]);
        if (IsHighSurrogate(u) && i + 1 < s.size() && IsLowSurrogate(static_cast<uint16_t>(s[i + 1]))) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (static_cast<uint16_t>(s[i + 1]) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            AppendUtf8(out, keepLoneSurrogates ? u : kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::wstring Widen(const std::string& s, bool keepSurrogates) {
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const Decoded d = DecodeAt(s, i);
        AppendUtf16(out, d.valid || (keepSurrogates && d.surrogate) ? d.cp : kReplacement);
        i += d.len;
    }
    return out;
}

// The rest of the program joins path levels with '/', which Windows accepts too.
std::wstring WithForwardSlashes(std::wstring path) {
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return path;
}

}  // namespace

std::wstring WidenUtf8(const std::string& s) { return Widen(s, false); }
std::string NarrowUtf8(const std::wstring& s) { return Narrow(s, false); }
std::wstring WidenPath(const std::string& bytes) { return Widen(bytes, true); }
std::string NarrowPath(const std::wstring& path) { return Narrow(path, true); }

std::filesystem::path StreamPath(const std::string& bytes) { return std::filesystem::path(WidenPath(bytes)); }

std::wstring RunningExecutableDir() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return L".";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    path = WithForwardSlashes(path);
    return path.substr(0, path.rfind(L'/'));
}

// The known folder follows a Documents folder the user or the school moved (another
// drive, a network share); the executable's folder serves when there is none.
std::wstring UserDocumentsDir() {
    PWSTR folder = nullptr;
    std::wstring dir;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &folder)) && folder)
        dir = WithForwardSlashes(folder);
    CoTaskMemFree(folder);
    while (dir.size() > 3 && dir.back() == L'/') dir.pop_back();
    return dir.empty() ? RunningExecutableDir() : dir;
}

uint32_t MonotonicMs() { return static_cast<uint32_t>(GetTickCount64()); }

LocalClock CurrentLocalTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wHour, now.wMinute};
}
