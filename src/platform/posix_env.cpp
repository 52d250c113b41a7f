#include "platform/posix_env.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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
    if (const char* v = std::getenv("XDG_DOCUMENTS_DIR"); v && v[0] == '/') return WidenUtf8(v);
    std::string home = EnvOr("HOME", "");
    std::string fromFile = DocumentsFromUserDirs(home);
    if (!fromFile.empty()) return WidenUtf8(fromFile);
    if (!home.empty()) return WidenUtf8(home + "/Documents");
    return RunningExecutableDir();
}

std::wstring RunningExecutableDir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return L".";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return WidenUtf8(slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash));
}

// Invalid sequences become U+FFFD so a bad file name never stops the program.
std::wstring WidenUtf8(const std::string& s) {
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms and surrogate halves are not characters: an overlong line
        // feed, say, must not sneak into a name that is written back on one line.
        static constexpr uint32_t kSmallestForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
        const bool overlong = cp < kSmallestForLength[len];
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        if (!ok || cp > 0x10FFFF) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (overlong || surrogate) {  // well-formed bytes, so the whole sequence is one bad character
            out.push_back(0xFFFD);
            i += static_cast<size_t>(len);
            continue;
        }
        out.push_back(static_cast<wchar_t>(cp));
        i += static_cast<size_t>(len);
    }
    return out;
}

std::string NarrowUtf8(const std::wstring& s) {
    std::string out;
    out.reserve(s.size());
    for (wchar_t wc : s) {
        uint32_t cp = static_cast<uint32_t>(wc);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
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
    return out;
}

uint32_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

LocalClock CurrentLocalTime() {
    time_t now = time(nullptr);
    tm parts{};
    if (!localtime_r(&now, &parts)) return {};
    return {parts.tm_hour, parts.tm_min};
}

bool LaunchFileManager(const std::wstring& folder) {
    const std::string path = NarrowUtf8(folder);
    // Double fork: the file manager is adopted by init, so no zombie is left and
    // nothing waits for it. A close-on-exec pipe tells whether exec succeeded.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        setsid();
        int report[2];
        if (pipe2(report, O_CLOEXEC) != 0) _exit(1);
        pid_t grandchild = fork();
        if (grandchild == 0) {
            int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, STDIN_FILENO);
                dup2(devnull, STDOUT_FILENO);
                dup2(devnull, STDERR_FILENO);
            }
            execlp("xdg-open", "xdg-open", path.c_str(), static_cast<char*>(nullptr));
            char failed = 1;
            ssize_t ignored = write(report[1], &failed, 1);
            (void)ignored;
            _exit(127);
        }
        close(report[1]);
        char failed = 0;
        ssize_t n = grandchild < 0 ? 1 : read(report[0], &failed, 1);
        _exit(n == 0 ? 0 : 1);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
