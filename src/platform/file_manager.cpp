#include "platform/file_manager.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix_env.h"

bool LaunchFileManager(const std::wstring& folder) {
    const std::string path = NarrowPath(folder);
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
