#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "platform/posix_env.h"

namespace {

#if defined(__EMSCRIPTEN__)
// The page's C library reports whole seconds, which would order two scenes saved
// within one second by name; its file system itself keeps milliseconds.
EM_JS(double, PageWriteTimeMs, (const char* path), {
    // clang-format off
    try { return FS.stat(UTF8ToString(path)).mtime.getTime(); } catch (e) { return -1; }
    // clang-format on
});
#endif

// Last modification in nanoseconds since 1970, 0 when unknown or before.
int64_t WriteTimeNs(const std::string& folder, const char* name, const struct stat& st) {
#if defined(__EMSCRIPTEN__)
    const double ms = PageWriteTimeMs((folder + "/" + name).c_str());
    if (ms >= 0) return static_cast<int64_t>(ms) * 1000000;
#else
    (void)folder, (void)name;
#endif
    return int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Replacing a link by a regular file would cut it from what it pointed to.
std::string FollowLink(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

constexpr char kTempEnd[] = ".tmp";
constexpr size_t kTempEndLen = sizeof kTempEnd - 1;

// ".<file name>.<pid>-<n>.tmp": hidden and without the .gvl ending, so a leftover
// from a crash is never listed as a scene, and the pid tells whether its writer still runs.
std::string TemporaryName(const std::string& base, unsigned n) {
    return "." + base + "." + std::to_string(getpid()) + "-" + std::to_string(n) + kTempEnd;
}

bool AllDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// The writer's pid when name follows TemporaryName's pattern; 0 otherwise.
pid_t WriterOfTemporary(const std::string& name) {
    if (name.size() <= 1 + kTempEndLen || name[0] != '.' ||
        name.compare(name.size() - kTempEndLen, kTempEndLen, kTempEnd) != 0)
        return 0;
    const std::string inner = name.substr(1, name.size() - 1 - kTempEndLen);  // <file name>.<pid>-<n>
    const size_t dot = inner.rfind('.');
    if (dot == std::string::npos || dot == 0) return 0;
    const std::string stamp = inner.substr(dot + 1);
    const size_t dash = stamp.find('-');
    if (dash == std::string::npos || !AllDigits(stamp.substr(0, dash)) || !AllDigits(stamp.substr(dash + 1))) return 0;
    const std::string pid = stamp.substr(0, dash);
    if (pid.size() > 9) return 0;  // larger than any pid, and it must not overflow
    return static_cast<pid_t>(std::stol(pid));
}

// This process holds no temporary between two calls (the program has one thread),
// so one carrying its own pid was left by an earlier program that had the same pid.
bool WriterIsGone(pid_t pid) { return pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH); }

int CreateTemporaryBeside(const std::string& target, std::string& tmpPath) {
    static std::atomic<unsigned> counter{0};
    std::string folder = FolderOf(target);
    std::string base = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpPath = folder + "/" + TemporaryName(base, counter++);
        int fd = open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The rename is durable only once the folder's own entry list reaches the disk.
void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The rename would replace the file whatever its permissions; writing it in place
// would not, so a file the user may not write is left alone. A missing one may be created.
bool MayReplace(const std::string& target) {
    return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

}  // namespace

bool WriteFileAtomically(const std::wstring& path, const std::string& bytes) {
    std::string target = FollowLink(NarrowPath(path));
    if (!MayReplace(target)) return false;
    std::string tmp;
    int fd = CreateTemporaryBeside(target, tmp);
    if (fd < 0) return false;
    // A replaced file keeps the permissions its owner gave it.
    struct stat old;
    if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(tmp.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

namespace {

// Errors by which a file system says it keeps no hard links (a FAT stick, the page's memory).
bool NoLinksHere(int error) { return error == EPERM || error == EMLINK || error == ENOTSUP || error == ENOSYS; }

// Where links are missing, the name is taken by creating it exclusively, and the
// finished temporary then replaces that empty reservation, which is ours.
NewFile ReserveAndRename(const std::string& tmp, const std::string& target) {
    const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? NewFile::Taken : NewFile::Failed;
    close(fd);
    if (rename(tmp.c_str(), target.c_str()) == 0) return NewFile::Written;
    unlink(target.c_str());
    return NewFile::Failed;
}

}  // namespace

NewFile WriteNewFile(const std::wstring& path, const std::string& bytes) {
    const std::string target = NarrowPath(path);
    std::string tmp;
    const int fd = CreateTemporaryBeside(target, tmp);
    if (fd < 0) return NewFile::Failed;
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    NewFile result = NewFile::Failed;
    if (ok && link(tmp.c_str(), target.c_str()) == 0) {
        result = NewFile::Written;
    } else if (ok) {
        const int error = errno;
        if (error == EEXIST) result = NewFile::Taken;
        if (NoLinksHere(error)) result = ReserveAndRename(tmp, target);
    }
    unlink(tmp.c_str());
    if (result == NewFile::Written) SyncFolder(FolderOf(target));
    return result;
}

bool AppendToFile(const std::wstring& path, const std::string& bytes) {
    const int fd = open(NarrowPath(path).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && WriteAll(fd, bytes);
    ok = close(fd) == 0 && ok;
    return ok;
}

size_t FileNameBytes(const std::wstring& name) { return NarrowPath(name).size(); }

bool MakeFolder(const std::wstring& path) {
    std::string p = NarrowPath(path);
    if (mkdir(p.c_str(), 0777) == 0) return true;
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::FILE* OpenRegularFile(const std::wstring& path) {
    // Non-blocking so that opening a pipe with no writer returns at once; the flag is
    // dropped again before reading, which only ever happens on a regular file.
    const int fd = open(NarrowPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* f = fdopen(fd, "rb");
    if (!f) close(fd);
    return f;
}

bool PathExists(const std::wstring& path) {
    struct stat st;
    return stat(NarrowPath(path).c_str(), &st) == 0;
}

bool RemoveFile(const std::wstring& path) { return unlink(NarrowPath(path).c_str()) == 0 || errno == ENOENT; }

void RemoveStaleTemporaries(const std::wstring& folder) {
    DIR* dir = opendir(NarrowPath(folder).c_str());
    if (!dir) return;
    const int dirFd = dirfd(dir);
    while (dirent* e = readdir(dir)) {
        const pid_t writer = WriterOfTemporary(e->d_name);
        struct stat st;
        if (writer <= 0 || fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_uid == geteuid() && WriterIsGone(writer)) unlinkat(dirFd, e->d_name, 0);
    }
    closedir(dir);
}

std::vector<FolderEntry> ListFolder(const std::wstring& path) {
    std::vector<FolderEntry> entries;
    const std::string folder = NarrowPath(path);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return entries;
    int dirFd = dirfd(dir);
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        if (fstatat(dirFd, e->d_name, &st, 0) != 0) continue;
        const int64_t ns = WriteTimeNs(folder, e->d_name, st);
        entries.push_back({WidenPath(name), S_ISDIR(st.st_mode), ns > 0 ? static_cast<uint64_t>(ns) : 0});
    }
    closedir(dir);
    return entries;
}

namespace {

bool LocalParts(uint64_t time, struct tm& local) {
    time_t seconds = static_cast<time_t>(time / 1000000000);
    return localtime_r(&seconds, &local) != nullptr;
}

}  // namespace

std::wstring LocalStampText(uint64_t time) {
    struct tm local;
    if (!LocalParts(time, local)) return L"";
    wchar_t text[64];
    std::swprintf(text, 64, L"%04d-%02d-%02d %02dh%02dm%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::wstring LocalDateText(uint64_t writeTime) {
    struct tm local;
    if (!LocalParts(writeTime, local)) return L"";
    wchar_t text[64];
    std::swprintf(text, 64, L"%02d/%02d/%04d %02d:%02d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                  local.tm_hour, local.tm_min);
    return text;
}
