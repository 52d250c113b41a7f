/*
 * Implements the Windows desktop session: it hands a file to a running copy through WM_COPYDATA,
 * collects such messages, and keeps the per-user .gvl association under
 * HKEY_CURRENT_USER\Software\Classes. HandOver finds the running copy by its window class, sends
 * the encoded full path with a timeout, and reports whether the message went through. Receive
 * queues decoded paths in received_, and PollHandOvers drains that queue, opening each path and
 * bringing the window forward. RenewAssociation and CheckAssociation rewrite the four association
 * keys only when this executable is not the copy the installer registered.
 */
#include "platform/win_desktop_session.h"

// windows.h first: the other Windows headers rely on its definitions.
#include <windows.h>

#include <shlobj.h>

#include "platform/handover_payload.h"
#include "platform/platform.h"

namespace {

// A running copy that does not answer within this time is hung: this start runs on its own.
constexpr UINT kHandOverTimeoutMs = 15000;
constexpr DWORD kMaxRegistryText = 32767;  // characters read back from a value

// These copy element by element; on Windows both string types hold 16-bit UTF-16 units.
std::wstring ToWide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }
std::u16string ToU16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }

std::wstring FullPath(const std::wstring& path) {
    // With size 0 the call returns the length including the terminator; the second call returns it
    // without, so n must be below needed. Any failure keeps the path unchanged.
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD n = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (n == 0 || n >= needed) return path;
    full.resize(n);
    return full;
}

bool SetRegDefault(const std::wstring& subKey, const std::wstring& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // A REG_SZ size is in bytes and includes the terminating null: a 5-character value gives 12
    // bytes.
    const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const bool ok =
        RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

// A string value under HKEY_CURRENT_USER (`name` null: the default value); empty when missing.
std::wstring ReadRegText(const std::wstring& subKey, const wchar_t* name) {
    // One unit beyond the size passed in leaves room for a terminator. A missing value, one of
    // another type, or one too large all fail and give empty text.
    std::wstring text(kMaxRegistryText + 1, L'\0');
    DWORD bytes = static_cast<DWORD>(kMaxRegistryText * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), name, RRF_RT_REG_SZ, nullptr, text.data(), &bytes) !=
        ERROR_SUCCESS)
        return L"";
    // The string is cut at the first null, so the terminator and anything after it are dropped.
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

std::wstring FolderForComparison(std::wstring folder) {
    for (wchar_t& c : folder)
        if (c == L'/') c = L'\\';
    while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
    return folder;
}

bool SameTextIgnoringCase(const std::wstring& a, const std::wstring& b) {
    // TRUE makes the comparison ordinal and case-insensitive, without locale rules.
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

bool ContainsIgnoringCase(const std::wstring& text, const std::wstring& part) {
    // An empty part counts as not found, so an empty executable path never matches a command.
    if (part.empty() || part.size() > text.size()) return false;
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (SameTextIgnoringCase(text.substr(i, part.size()), part)) return true;
    return false;
}

void AssociateGvl() {
    for (const RegistryDefault& k : GvlAssociationKeys(ExecutablePath()))
        if (!SetRegDefault(k.key, k.value)) return;  // silent: the program works without it
    // This tells the shell to refresh its association caches, so the icon and command take effect.
    // It is sent only when every key was written.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

}  // namespace

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // GetModuleFileNameW returns the full buffer size when it truncates, so the buffer doubles
        // from MAX_PATH until the name fits.
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return L"";
        if (n < path.size()) return path.substr(0, n);
        path.resize(path.size() * 2);
    }
}

std::vector<RegistryDefault> GvlAssociationKeys(const std::wstring& exePath) {
    // The order matters: CheckAssociation reads the open command as element 3.
    return {
        {L"Software\\Classes\\.gvl", L"Gravilune.Scene"},
        {L"Software\\Classes\\Gravilune.Scene", L"Scène Gravilune"},
        {L"Software\\Classes\\Gravilune.Scene\\DefaultIcon", exePath + L",0"},
        {L"Software\\Classes\\Gravilune.Scene\\shell\\open\\command", L"\"" + exePath + L"\" \"%1\""},
    };
}

bool IsInstalledCopy() {
    const std::wstring installed = ReadRegText(kInstallKey, kInstallDirValue);
    if (installed.empty()) return false;
    const std::wstring exe = ExecutablePath();
    // When there is no separator, find_last_of gives npos and the whole path is kept.
    const std::wstring folder = exe.substr(0, exe.find_last_of(L"\\/"));
    return SameTextIgnoringCase(FolderForComparison(installed), FolderForComparison(folder));
}

bool WinDesktopSession::HandOver(const std::wstring& path, bool) {
    if (path.empty()) return false;
    HWND running = FindWindowW(kWindowClass, nullptr);
    // With no window of this class there is no running copy to receive the path.
    if (!running) return false;
    const std::u16string payload = HandOverPayload(ToU16(FullPath(path)));
    if (payload.size() > kHandOverMaxUnits + 1) return false;
    // The running copy may come to the front only if the process in front (this one) lets it.
    DWORD runningPid = 0;
    GetWindowThreadProcessId(running, &runningPid);
    AllowSetForegroundWindow(runningPid);
    // dwData carries the tag that Receive checks, and the size is the unit count times two bytes.
    COPYDATASTRUCT message{static_cast<ULONG_PTR>(kHandOverTag), static_cast<DWORD>(payload.size() * sizeof(char16_t)),
                           const_cast<char16_t*>(payload.data())};
    DWORD_PTR answer = 0;
    // SMTO_ABORTIFHUNG gives up at once on a hung window; a zero return, from a timeout or
    // failure, yields false.
    return SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&message), SMTO_ABORTIFHUNG,
                               kHandOverTimeoutMs, &answer) != 0;
}

bool WinDesktopSession::Receive(uint64_t tag, const void* data, size_t bytes) {
    const std::optional<std::u16string> path = ReadHandOverPayload(tag, data, bytes);
    if (!path) return false;
    received_.push_back(ToWide(*path));
    return true;
}

void WinDesktopSession::PollHandOvers(HandOverOpener open) {
    if (received_.empty()) return;
    // The queue is moved out first, so a path received while opening waits for the next pass
    // instead of changing the vector being walked; clear leaves the moved-from member known empty.
    const std::vector<std::wstring> paths = std::move(received_);
    received_.clear();
    for (const std::wstring& path : paths) {
        open(path);
        Plat().BringToFront();
    }
}

// The installer's association names the installed program and its own icon; it stays as the installer wrote it.
void WinDesktopSession::RenewAssociation() {
    if (!IsInstalledCopy()) AssociateGvl();
}

void WinDesktopSession::CheckAssociation() {
    if (IsInstalledCopy()) return;
    // The command key's name does not depend on the executable, so an empty path serves. The
    // association is rewritten when the stored command does not contain this executable's path.
    const std::wstring command = ReadRegText(GvlAssociationKeys(L"")[3].key, nullptr);
    if (!ContainsIgnoringCase(command, ExecutablePath())) AssociateGvl();
}
