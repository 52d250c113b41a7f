#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/posix_env.h"

namespace {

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

// Hidden and without the .gvl ending, so a leftover from a crash is never listed as a scene.
int CreateTemporaryBeside(const std::string& target, std::string& tmpPath) {
    static std::atomic<unsigned> counter{0};
    std::string folder = FolderOf(target);
    std::string base = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpPath = folder + "/." + base + "." + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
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

}  // namespace

bool WriteFileAtomically(const std::wstring& path, const std::string& bytes) {
    std::string target = FollowLink(NarrowUtf8(path));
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

bool MakeFolder(const std::wstring& path) {
    std::string p = NarrowUtf8(path);
    if (mkdir(p.c_str(), 0777) == 0) return true;
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::FILE* OpenRegularFile(const std::wstring& path) {
    // Non-blocking so that opening a pipe with no writer returns at once; the flag is
    // dropped again before reading, which only ever happens on a regular file.
    const int fd = open(NarrowUtf8(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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

bool ReadRegularFile(const std::wstring& path, std::string& bytes, size_t maxBytes) {
    std::FILE* f = OpenRegularFile(path);
    if (!f) return false;
    bytes.clear();
    char chunk[4096];
    size_t n;
    while (bytes.size() < maxBytes &&
           (n = std::fread(chunk, 1, std::min(sizeof chunk, maxBytes - bytes.size()), f)) > 0)
        bytes.append(chunk, n);
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    return !readError;
}

bool PathExists(const std::wstring& path) {
    struct stat st;
    return stat(NarrowUtf8(path).c_str(), &st) == 0;
}

bool RemoveFile(const std::wstring& path) { return unlink(NarrowUtf8(path).c_str()) == 0; }

std::vector<FolderEntry> ListFolder(const std::wstring& path) {
    std::vector<FolderEntry> entries;
    DIR* dir = opendir(NarrowUtf8(path).c_str());
    if (!dir) return entries;
    int dirFd = dirfd(dir);
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        if (fstatat(dirFd, e->d_name, &st, 0) != 0) continue;
        int64_t ns = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
        entries.push_back({WidenUtf8(name), S_ISDIR(st.st_mode), ns > 0 ? static_cast<uint64_t>(ns) : 0});
    }
    closedir(dir);
    return entries;
}

std::wstring LocalDateText(uint64_t writeTime) {
    time_t seconds = static_cast<time_t>(writeTime / 1000000000);
    struct tm local;
    if (!localtime_r(&seconds, &local)) return L"";
    wchar_t text[64];
    std::swprintf(text, 64, L"%02d/%02d/%04d %02d:%02d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                  local.tm_hour, local.tm_min);
    return text;
}
