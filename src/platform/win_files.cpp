// files.h on Windows, through the wide-character API only, so that names with
// accents or characters outside the ANSI code page reach the disk unchanged, and
// with the long-path prefix where a path passes the old 260-character limit.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "platform/files.h"

namespace {

constexpr size_t kShortPathLimit = MAX_PATH - 12;  // CreateDirectoryW's limit leaves room for an 8.3 name
constexpr wchar_t kLongPrefix[] = L"\\\\?\\";
constexpr wchar_t kLongUncPrefix[] = L"\\\\?\\UNC\\";
constexpr uint64_t kFileTimeTo1970 = 116444736000000000ull;  // 100 ns units from 1601 to 1970
constexpr uint64_t kNsPerFileTimeUnit = 100;

// The path as Windows takes it: backslashes, and past the old limit an absolute
// path gets the prefix that lifts it (which also turns off '/' and '..' handling,
// hence the backslashes first).
std::wstring SystemPath(const std::wstring& path) {
    std::wstring p = path;
    std::replace(p.begin(), p.end(), L'/', L'\\');
    if (p.size() < kShortPathLimit || p.rfind(kLongPrefix, 0) == 0) return p;
    const bool drive = p.size() > 2 && p[1] == L':' && p[2] == L'\\';
    if (drive) return kLongPrefix + p;
    if (p.rfind(L"\\\\", 0) == 0) return kLongUncPrefix + p.substr(2);
    return p;
}

std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

std::wstring NameOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

constexpr wchar_t kTempEnd[] = L".tmp";
constexpr size_t kTempEndLen = std::size(kTempEnd) - 1;

// ".<file name>.<pid>-<n>.tmp": without the .gvl ending, so a leftover from a
// crash is never listed as a scene, and the process id tells whether its writer still runs.
std::wstring TemporaryName(const std::wstring& base, unsigned n) {
    return L"." + base + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(n) + kTempEnd;
}

bool AllDigits(const std::wstring& s) { return !s.empty() && s.find_first_not_of(L"0123456789") == std::wstring::npos; }

// The writer's process id when name follows TemporaryName's pattern; 0 otherwise.
DWORD WriterOfTemporary(const std::wstring& name) {
    if (name.size() <= 1 + kTempEndLen || name[0] != L'.' ||
        name.compare(name.size() - kTempEndLen, kTempEndLen, kTempEnd) != 0)
        return 0;
    const std::wstring inner = name.substr(1, name.size() - 1 - kTempEndLen);
    const size_t dot = inner.rfind(L'.');
    if (dot == std::wstring::npos || dot == 0) return 0;
    const std::wstring stamp = inner.substr(dot + 1);
    const size_t dash = stamp.find(L'-');
    if (dash == std::wstring::npos || !AllDigits(stamp.substr(0, dash)) || !AllDigits(stamp.substr(dash + 1))) return 0;
    const std::wstring pid = stamp.substr(0, dash);
    if (pid.size() > 9) return 0;
    return static_cast<DWORD>(std::stoul(pid));
}

// The program has one thread and holds no temporary between two calls, so one
// carrying its own id was left by an earlier process that had the same id.
bool WriterIsGone(DWORD pid) {
    if (pid == GetCurrentProcessId()) return true;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    // Refused access means a process of another user holds the id; any other failure, that none does.
    if (!process) return GetLastError() != ERROR_ACCESS_DENIED;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

HANDLE CreateTemporaryBeside(const std::wstring& target, std::wstring& tmpPath) {
    static std::atomic<unsigned> counter{0};
    const std::wstring folder = FolderOf(target), base = NameOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpPath = SystemPath(folder + L"\\" + TemporaryName(base, counter++));
        HANDLE h = CreateFileW(tmpPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE h, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

// The replacing rename would go through a read-only file; writing it in place
// would not, so such a file is left alone, like a folder of that name. A missing one may be created.
bool MayReplace(const std::wstring& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError() == ERROR_FILE_NOT_FOUND;
    return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

uint64_t NsSince1970(const FILETIME& ft) {
    const uint64_t units = (uint64_t{ft.dwHighDateTime} << 32) | ft.dwLowDateTime;
    return units > kFileTimeTo1970 ? (units - kFileTimeTo1970) * kNsPerFileTimeUnit : 0;
}

bool LocalParts(uint64_t time, SYSTEMTIME& local) {
    const uint64_t units = time / kNsPerFileTimeUnit + kFileTimeTo1970;
    const FILETIME ft{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
    SYSTEMTIME utc{};
    return FileTimeToSystemTime(&ft, &utc) && SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
}

// Calls visit(name, data) for each entry of folder but "." and "..".
template <typename Visit>
void ForEachEntry(const std::wstring& folder, Visit visit) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW(SystemPath(folder + L"\\*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                   nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") visit(name, data);
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

}  // namespace

bool WriteFileAtomically(const std::wstring& path, const std::string& bytes) {
    const std::wstring target = SystemPath(path);
    if (!MayReplace(target)) return false;
    std::wstring tmp;
    HANDLE h = CreateTemporaryBeside(path, tmp);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = WriteAll(h, bytes) && FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    // A file another program holds open without sharing deletion (locked) refuses the rename.
    ok = ok && MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(tmp.c_str());
    return ok;
}

// The rename without MOVEFILE_REPLACE_EXISTING fails on a name that exists, whenever it appeared.
NewFile WriteNewFile(const std::wstring& path, const std::string& bytes) {
    std::wstring tmp;
    HANDLE h = CreateTemporaryBeside(path, tmp);
    if (h == INVALID_HANDLE_VALUE) return NewFile::Failed;
    bool ok = WriteAll(h, bytes) && FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    NewFile result = NewFile::Failed;
    if (ok && MoveFileExW(tmp.c_str(), SystemPath(path).c_str(), MOVEFILE_WRITE_THROUGH)) return NewFile::Written;
    if (ok) {
        const DWORD error = GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) result = NewFile::Taken;
    }
    DeleteFileW(tmp.c_str());
    return result;
}

bool AppendToFile(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(SystemPath(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = WriteAll(h, bytes);
    ok = CloseHandle(h) && ok;
    return ok;
}

// Windows' file systems count a name's length in UTF-16 units.
size_t FileNameBytes(const std::wstring& name) { return name.size(); }

bool MakeFolder(const std::wstring& path) {
    const std::wstring p = SystemPath(path);
    if (CreateDirectoryW(p.c_str(), nullptr)) return true;
    const DWORD attributes = GetFileAttributesW(p.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Only a file on a disk: a folder, a pipe or a device given a ".gvl" name is refused.
std::FILE* OpenRegularFile(const std::wstring& path) {
    HANDLE h =
        CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(h);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        return nullptr;
    }
    std::FILE* f = _fdopen(fd, "rb");
    if (!f) _close(fd);
    return f;
}

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool RemoveFile(const std::wstring& path) {
    if (DeleteFileW(SystemPath(path).c_str())) return true;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

void RemoveStaleTemporaries(const std::wstring& folder) {
    ForEachEntry(folder, [&](const std::wstring& name, const WIN32_FIND_DATAW& data) {
        const DWORD writer = WriterOfTemporary(name);
        if (writer == 0 || (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) return;
        if (WriterIsGone(writer)) DeleteFileW(SystemPath(folder + L"\\" + name).c_str());
    });
}

std::vector<FolderEntry> ListFolder(const std::wstring& path) {
    std::vector<FolderEntry> entries;
    ForEachEntry(path, [&](const std::wstring& name, const WIN32_FIND_DATAW& data) {
        entries.push_back(
            {name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, NsSince1970(data.ftLastWriteTime)});
    });
    return entries;
}

std::wstring LocalStampText(uint64_t time) {
    SYSTEMTIME t{};
    if (!LocalParts(time, t)) return L"";
    wchar_t text[64];
    std::swprintf(text, 64, L"%04d-%02d-%02d %02dh%02dm%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    return text;
}

std::wstring LocalDateText(uint64_t writeTime) {
    SYSTEMTIME t{};
    if (!LocalParts(writeTime, t)) return L"";
    wchar_t text[64];
    std::swprintf(text, 64, L"%02d/%02d/%04d %02d:%02d", t.wDay, t.wMonth, t.wYear, t.wHour, t.wMinute);
    return text;
}
