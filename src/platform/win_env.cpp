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
#include "platform/utf8.h"

namespace {

// The rest of the program joins path levels with '/', which Windows accepts too.
std::wstring WithForwardSlashes(std::wstring path) {
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return path;
}

}  // namespace

// Windows names may hold lone surrogates: they travel in their three-byte form.
std::wstring WidenPath(const std::string& bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const Utf8Sequence d = DecodeUtf8At(bytes, i);
        AppendWide(out, d.valid || d.surrogate ? d.cp : kReplacementChar);
        i += d.len;
    }
    return out;
}

std::string NarrowPath(const std::wstring& path) {
    std::string out;
    out.reserve(path.size());
    for (size_t i = 0; i < path.size();) AppendUtf8(out, NextWideCode(path, i), true);
    return out;
}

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
