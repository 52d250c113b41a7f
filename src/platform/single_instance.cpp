#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/posix_env.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kTag[] = "GVLOPEN1";
constexpr size_t kTagLen = sizeof kTag - 1;
constexpr size_t kMaxMessage = kTagLen + PATH_MAX + 1;  // tag, path, zero byte
constexpr char kAck = 'K';
constexpr char kChannelName[] = "/gravilune";
constexpr size_t kMaxDisplayChars = 32;
constexpr char kTmpFolderPrefix[] = "/tmp/gravilune-";
constexpr size_t kMaxPending = 8;  // connections read at once; later ones wait in the backlog
constexpr int kBacklog = 16;
constexpr size_t kReadChunk = 1024;
constexpr auto kSilentLimit = std::chrono::seconds(2);  // a sender that stalls longer is dropped
constexpr auto kStartWait = std::chrono::seconds(3);    // for a running copy that is still starting
constexpr auto kRetryPause = std::chrono::milliseconds(20);
constexpr int kAnswerWaitSeconds = 10;                          // the running copy answers within a frame or two
constexpr auto kTakeOverPause = std::chrono::milliseconds(50);  // between looks at a receiver's lock

struct Incoming {
    int fd = -1;
    std::string bytes;
    Clock::time_point since;
};

struct Channel {
    int lockFd = -1;
    int listenFd = -1;
    std::string socketPath;
    std::vector<Incoming> incoming;
    // A copy that may receive but found another receiving: the channel it takes over when that one ends.
    std::string standbyChannel;
    Clock::time_point nextTakeOverTry;
};
Channel chan;

enum class Sent { Delivered, NoListener, NoAnswer };

// Copies on another display (another seat, a test's private X server) cannot
// come to the front on this one, so each display has its own running copy.
std::string DisplaySuffix() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !display[0]) display = std::getenv("WAYLAND_DISPLAY");
    if (!display || !display[0]) return {};
    std::string suffix = "-";
    for (const char* c = display; *c && suffix.size() <= kMaxDisplayChars; ++c)
        suffix += std::isalnum(static_cast<unsigned char>(*c)) || *c == '.' || *c == '-' ? *c : '_';
    return suffix;
}

bool FillAddress(const std::string& path, sockaddr_un& addr) {
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool SendAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// --- sending side ---

Sent SendPath(const std::string& socketPath, const std::string& path) {
    sockaddr_un addr;
    if (!FillAddress(socketPath, addr)) return Sent::NoListener;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Sent::NoListener;
    const timeval limit{kAnswerWaitSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    Sent result = Sent::NoListener;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 && PeerIsSameUser(fd) &&
        SendAll(fd, std::string(kTag) + path + '\0')) {
        char answer = 0;
        ssize_t n;
        do n = recv(fd, &answer, 1, 0);
        while (n < 0 && errno == EINTR);
        // Closed without an answer: the running copy was quitting, so another may take over.
        if (n == 1 && answer == kAck)
            result = Sent::Delivered;
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            result = Sent::NoAnswer;
    }
    close(fd);
    return result;
}

// --- becoming the running copy ---

bool TakeLock(const std::string& lockPath) {
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    chan.lockFd = fd;
    return true;
}

void DropLock() {
    if (chan.lockFd >= 0) close(chan.lockFd);
    chan.lockFd = -1;
}

// Only the lock holder gets here, so a socket file already there was left by a copy that died.
bool Listen(const std::string& socketPath) {
    sockaddr_un addr;
    if (!FillAddress(socketPath, addr)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    unlink(socketPath.c_str());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, kBacklog) != 0) {
        close(fd);
        return false;
    }
    chmod(socketPath.c_str(), 0600);
    chan.listenFd = fd;
    chan.socketPath = socketPath;
    return true;
}

// Takes the lock and listens; keeps neither when it cannot listen.
bool BecomeReceiver(const std::string& channel) {
    if (!TakeLock(channel + ".lock")) return false;
    if (Listen(channel + ".sock")) return true;
    DropLock();
    return false;
}

// A copy on standby becomes the receiver once the one before it has ended, so
// that a later start with a file still finds a window to open it in.
void TakeOverWhenFree() {
    if (chan.standbyChannel.empty() || Clock::now() < chan.nextTakeOverTry) return;
    chan.nextTakeOverTry = Clock::now() + kTakeOverPause;
    if (BecomeReceiver(chan.standbyChannel)) chan.standbyChannel.clear();
}

// --- receiving side ---

void AcceptWaiting() {
    while (chan.incoming.size() < kMaxPending) {
        const int fd = accept4(chan.listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        if (!PeerIsSameUser(fd)) {
            close(fd);
            continue;
        }
        chan.incoming.push_back({fd, {}, Clock::now()});
    }
}

enum class ReadState { Waiting, Complete, Dropped };

// Reads what has arrived, never more than one message's worth per pass.
ReadState ReadSome(Incoming& c) {
    char chunk[kReadChunk];
    while (c.bytes.find('\0') == std::string::npos) {
        if (c.bytes.size() > kMaxMessage) return ReadState::Dropped;
        const ssize_t n = recv(c.fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            c.bytes.append(chunk, size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return Clock::now() - c.since > kSilentLimit ? ReadState::Dropped : ReadState::Waiting;
        return ReadState::Dropped;  // closed before the end of the message, or an error
    }
    return c.bytes.find('\0') <= kMaxMessage ? ReadState::Complete : ReadState::Dropped;
}

// The path of a well-formed message; empty for anything else.
std::string PathOf(const std::string& bytes) {
    const std::string message = bytes.substr(0, bytes.find('\0'));
    if (message.compare(0, kTagLen, kTag) != 0) return {};
    std::string path = message.substr(kTagLen);
    // A relative path would name a file of this copy's working folder, not the sender's.
    return !path.empty() && path[0] == '/' ? path : std::string();
}

void Open(const std::string& path, HandOverOpener open) {
    open(WidenPath(path));
    Plat().BringToFront();
}

}  // namespace

std::string InstanceFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime)) return runtime;
    const std::string folder = kTmpFolderPrefix + std::to_string(geteuid());
    mkdir(folder.c_str(), 0700);
    // Someone else may have made it first, or made it a link: then there is no safe channel.
    return IsPrivateFolder(folder) ? folder : std::string();
}

bool IsPrivateFolder(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

bool PeerIsSameUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred && cred.uid == geteuid();
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return path;
    const std::string base = cwd;
    return base + (base.back() == '/' ? "" : "/") + path;
}

InstanceRole ClaimInstance(const std::wstring& path, bool mayReceive) {
    if (chan.listenFd >= 0) return InstanceRole::Receiver;
    const std::string folder = InstanceFolder();
    if (folder.empty()) return InstanceRole::Alone;
    const std::string channel = folder + kChannelName + DisplaySuffix();
    const std::string socketPath = channel + ".sock";
    const std::string target = AbsolutePath(NarrowPath(path));
    const Clock::time_point deadline = Clock::now() + kStartWait;
    for (;;) {
        if (!target.empty()) {
            const Sent sent = SendPath(socketPath, target);
            if (sent == Sent::Delivered) return InstanceRole::HandedOver;
            if (sent == Sent::NoAnswer) return InstanceRole::Alone;  // a running copy that hangs
        }
        if (TakeLock(channel + ".lock")) {
            if (mayReceive && Listen(socketPath)) return InstanceRole::Receiver;
            DropLock();
            return InstanceRole::Alone;
        }
        // The lock holder is starting and not listening yet; without a path there is nothing to hand over.
        if (target.empty() || Clock::now() >= deadline) {
            if (mayReceive) chan.standbyChannel = channel;
            return InstanceRole::Alone;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

void PollHandOvers(HandOverOpener open) {
    if (chan.listenFd < 0) TakeOverWhenFree();
    if (chan.listenFd < 0) return;
    AcceptWaiting();
    std::vector<Incoming> still;
    for (Incoming& c : chan.incoming) {
        const ReadState state = ReadSome(c);
        if (state == ReadState::Waiting) {
            still.push_back(std::move(c));
            continue;
        }
        const std::string path = state == ReadState::Complete ? PathOf(c.bytes) : std::string();
        if (!path.empty()) {
            Open(path, open);
            send(c.fd, &kAck, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        close(c.fd);
    }
    chan.incoming = std::move(still);
}

void ReleaseInstance() {
    for (Incoming& c : chan.incoming) close(c.fd);
    chan.incoming.clear();
    if (chan.listenFd >= 0) {
        close(chan.listenFd);
        unlink(chan.socketPath.c_str());
    }
    chan.listenFd = -1;
    chan.socketPath.clear();
    chan.standbyChannel.clear();
    DropLock();
}
