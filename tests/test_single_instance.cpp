// The single-instance channel inside one test process: the receiving side runs
// here, the other copies are forked children, so every exchange crosses a real
// Unix socket between two processes.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "documents/open_path.h"
#include "platform/single_instance.h"
#include "test_desktop_fixture.h"

namespace fs = std::filesystem;

namespace {

// User and group id given to a folder and to a forked child where a test needs an owner or peer
// other than the test's user; both uses run only as root.
constexpr uid_t kNobody = 65534;

// strncpy copies at most sizeof sun_path minus one bytes into the zeroed struct, so the last byte
// stays zero and the path is always terminated. A longer path is cut short.
sockaddr_un AddressOf(const fs::path& socket) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socket.c_str(), sizeof addr.sun_path - 1);
    return addr;
}

class SingleInstanceTest : public DesktopTest {
protected:
    fs::path run;                                            // the private runtime folder
    fs::path scene;                                          // a readable scene with two bodies
    std::vector<std::pair<std::string, std::string>> saved;  // display variables of the test's own session

    void SetUp() override {
        DesktopTest::SetUp();
        run = home / "run";
        fs::create_directory(run);
        // Mode 0700 lets IsPrivateFolder accept this folder, so InstanceFolder picks it and the
        // socket lands at run/gravilune.sock.
        chmod(run.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        // Each display has its own channel, so clearing both variables keeps the tests apart from
        // any copy in the session they run in. The values are saved for TearDown.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            if (const char* v = getenv(name)) saved.emplace_back(name, v);
            unsetenv(name);
        }
        scene = home / "deux.gvl";
        // Two body lines, so a successful open leaves two entries in world.bodies.
        std::ofstream(scene) << "GVLSCENE 1\nB 1 0 0 0 0 10 0 3 0 0 0 -1 0 a\nB 2 9 0 0 0 10 0 3 0 0 0 -1 0 b\n";
    }
    void TearDown() override {
        // Released first, so the socket file is removed while XDG_RUNTIME_DIR still names this
        // test's folder.
        ReleaseInstance();
        unsetenv("XDG_RUNTIME_DIR");
        // Only variables that were set before SetUp come back; absent ones stay unset.
        for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
        DesktopTest::TearDown();
    }

    // Polls like the main loop until the child ends; returns its exit code (-1 on a timeout or a signal).
    static int PollUntilExit(pid_t child, int seconds = 10) {
        // Polling between checks lets this process read and answer the child's message while the
        // child runs. WNOHANG keeps waitpid from blocking the loop.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < until) {
            PollHandOvers(OpenSceneFromPath);
            if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // On timeout the child is killed and reaped, so no zombie outlives the test.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
    }
    // A child that waits for the go byte on the pipe, then starts like a second copy given path.
    // Fork it before this process claims the channel: a child must not inherit a receiving one.
    static pid_t SecondCopy(const std::wstring& path, int go[2]) {
        const pid_t pid = fork();
        // The child closes the write end, so if the parent closes its end without writing, read
        // returns 0 and the child exits with 3 instead of hanging.
        if (pid == 0) {
            char b;
            close(go[1]);
            if (read(go[0], &b, 1) != 1) _exit(3);
            // _exit skips the atexit handlers and static destructors inherited from the test
            // process. Exit 0 means HandedOver; exit 1 means any other role.
            _exit(ClaimInstance(path, true) == InstanceRole::HandedOver ? 0 : 1);
        }
        close(go[0]);
        return pid;
    }
    // A raw connection to the running copy's socket, as any local process could open.
    int Connect() const {
        sockaddr_un addr = AddressOf(run / "gravilune.sock");
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        return fd;
    }
    static bool ClosedWithoutAnswer(int fd) {
        timeval limit{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        char b;
        for (int i = 0; i < 500; ++i) {
            PollHandOvers(OpenSceneFromPath);
            const ssize_t n = recv(fd, &b, 1, MSG_DONTWAIT);
            if (n > 0) return false;
            // Closing with unsent bytes still queued shows as a reset rather than an end.
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(SingleInstanceTest, ASecondCopyHandsItsPathOverAndTheFirstOpensItInFront) {
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = SecondCopy(WidenUtf8(scene.string()), go);
    // Empty path: this copy opens nothing itself, so any scene it shows afterwards came through
    // the channel.
    ASSERT_EQ(ClaimInstance(L"", true), InstanceRole::Receiver);
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    EXPECT_EQ(PollUntilExit(child), 0);
    EXPECT_EQ(world.bodies.size(), 2u);
    EXPECT_EQ(lab.hudMsg, L"Scène ouverte : deux  (en pause - Lecture pour reprendre)");
    EXPECT_EQ(platform.broughtToFront, 1);
}

TEST_F(SingleInstanceTest, ARelativePathIsSentAsTheSenderMeantIt) {
    const fs::path cwd = fs::current_path();
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    if (child == 0) {
        char b;
        close(go[1]);
        // The child changes into home before claiming, so "deux.gvl" names home/deux.gvl only from
        // the sender's side.
        if (read(go[0], &b, 1) != 1 || chdir(home.c_str()) != 0) _exit(3);
        _exit(ClaimInstance(L"deux.gvl", true) == InstanceRole::HandedOver ? 0 : 1);
    }
    close(go[0]);
    ASSERT_EQ(ClaimInstance(L"", true), InstanceRole::Receiver);
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    EXPECT_EQ(PollUntilExit(child), 0);
    // The receiver got the absolute form, so the sender resolved the path against its own folder.
    // The receiver's own folder stays unchanged.
    EXPECT_EQ(lab.sceneFile, WidenUtf8((home / "deux.gvl").string()));
    EXPECT_EQ(fs::current_path(), cwd);
    EXPECT_EQ(AbsolutePath("/x/y.gvl"), "/x/y.gvl");
    // A relative path is prefixed with the current folder and a slash; an absolute one is returned
    // as it is.
    EXPECT_EQ(AbsolutePath("y.gvl"), cwd.string() + "/y.gvl");
}

TEST_F(SingleInstanceTest, WithoutARunningCopyAStartWithAPathReceivesItself) {
    // With no socket to reach, a copy allowed to receive becomes Receiver even when given a path,
    // and it creates the socket.
    EXPECT_EQ(ClaimInstance(WidenUtf8(scene.string()), true), InstanceRole::Receiver);
    EXPECT_TRUE(fs::exists(run / "gravilune.sock"));
    ReleaseInstance();
    EXPECT_FALSE(fs::exists(run / "gravilune.sock"));
    // A copy that may not receive (a headless run without waiting) leaves the place free.
    EXPECT_EQ(ClaimInstance(WidenUtf8(scene.string()), false), InstanceRole::Alone);
    EXPECT_FALSE(fs::exists(run / "gravilune.sock"));
}

TEST_F(SingleInstanceTest, AStaleSocketOfAKilledCopyIsReplaced) {
    // A socket file nobody listens on any more, as a killed copy leaves it.
    {
        // Bound but never listened on: the file stays behind, and connecting to it is refused.
        sockaddr_un addr = AddressOf(run / "gravilune.sock");
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        close(fd);
    }
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = SecondCopy(WidenUtf8(scene.string()), go);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ClaimInstance(WidenUtf8(scene.string()), true), InstanceRole::Receiver);
    // Detecting the refused socket and replacing it must take under a second.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    EXPECT_EQ(PollUntilExit(child), 0);
    EXPECT_EQ(world.bodies.size(), 2u);
}

TEST_F(SingleInstanceTest, EachDisplayHasItsOwnRunningCopy) {
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    if (child == 0) {
        char b;
        close(go[1]);
        if (read(go[0], &b, 1) != 1) _exit(3);
        // DISPLAY is set only in the child, after the fork, so this process keeps no display.
        setenv("DISPLAY", ":7", 1);
        const InstanceRole role = ClaimInstance(WidenUtf8(scene.string()), true);
        // Exit 0 only if the child also became Receiver beside this process's receiver.
        ReleaseInstance();
        _exit(role == InstanceRole::Receiver ? 0 : 1);
    }
    close(go[0]);
    ASSERT_EQ(ClaimInstance(L"", true), InstanceRole::Receiver);
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    EXPECT_EQ(PollUntilExit(child), 0);
    // The child's path went to its own channel, not to this one.
    EXPECT_TRUE(lab.sceneFile.empty());
}

TEST_F(SingleInstanceTest, SimultaneousStartsGiveExactlyOneRunningCopy) {
    constexpr int kCopies = 4;
    int go[2], report[2], done[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(report), 0);
    ASSERT_EQ(pipe(done), 0);
    // This process never claims, so only the four children compete.
    pid_t kids[kCopies];
    for (pid_t& kid : kids) {
        kid = fork();
        if (kid == 0) {
            char b;
            close(go[1]);
            close(done[1]);
            if (read(go[0], &b, 1) != 1) _exit(3);
            const char role = ClaimInstance(L"", true) == InstanceRole::Receiver ? 'R' : 'A';
            if (write(report[1], &role, 1) != 1) _exit(3);
            // Every copy stays alive until all have decided.
            if (read(done[0], &b, 1) < 0) _exit(3);
            _exit(0);
        }
    }
    close(go[0]);
    close(report[1]);
    close(done[0]);
    const char bytes[kCopies] = {'g', 'g', 'g', 'g'};
    // One write releases all children at nearly the same moment; each child reads exactly one
    // byte.
    ASSERT_EQ(write(go[1], bytes, kCopies), kCopies);
    int receivers = 0;
    for (int i = 0; i < kCopies; ++i) {
        char role = 0;
        ASSERT_EQ(read(report[0], &role, 1), 1);
        receivers += role == 'R';
    }
    close(done[1]);
    for (pid_t kid : kids) waitpid(kid, nullptr, 0);
    EXPECT_EQ(receivers, 1);
}

TEST_F(SingleInstanceTest, PollingNeverWaitsForASlowSenderAndReadsAcrossPasses) {
    ASSERT_EQ(ClaimInstance(L"", true), InstanceRole::Receiver);
    const int fd = Connect();
    // The message is the 8-byte tag, the absolute path and a terminating NUL.
    const std::string message = "GVLOPEN1" + scene.string() + '\0';
    // Only the tag and two path characters go out, so the message is incomplete.
    ASSERT_EQ(send(fd, message.data(), 10, 0), 10);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) PollHandOvers(OpenSceneFromPath);
    // Five quick passes with nothing opened show that polling returns at once on a partial
    // message.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_TRUE(lab.sceneFile.empty());
    EXPECT_EQ(platform.broughtToFront, 0);
    ASSERT_EQ(send(fd, message.data() + 10, message.size() - 10, 0), ssize_t(message.size() - 10));
    // One more pass reads the rest and completes the message started in earlier passes.
    PollHandOvers(OpenSceneFromPath);
    char answer = 0;
    EXPECT_EQ(recv(fd, &answer, 1, 0), 1);
    EXPECT_EQ(lab.sceneFile, WidenUtf8(scene.string()));
    close(fd);
}

TEST_F(SingleInstanceTest, MalformedOrOversizedMessagesAreDropped) {
    ASSERT_EQ(ClaimInstance(L"", true), InstanceRole::Receiver);
    const std::string bad[] = {
        "WRONGTAG" + scene.string() + '\0',      // not our tag
        std::string("GVLOPEN1deux.gvl") + '\0',  // relative: would name the receiver's file
        std::string("GVLOPEN1") + '\0', "GVLOPEN1/" + std::string(8192, 'a'),  // never ends within the bound
    };
    for (const std::string& message : bad) {
        const int fd = Connect();
        // MSG_NOSIGNAL keeps a send to a closed connection from raising SIGPIPE in the test
        // process.
        send(fd, message.data(), message.size(), MSG_NOSIGNAL);
        EXPECT_TRUE(ClosedWithoutAnswer(fd)) << message.substr(0, 20);
        close(fd);
    }
    EXPECT_TRUE(lab.sceneFile.empty());
    EXPECT_EQ(platform.broughtToFront, 0);
}

TEST_F(SingleInstanceTest, OnlyPrivateFoldersHoldTheChannel) {
    EXPECT_TRUE(IsPrivateFolder(run.string()));
    const fs::path open = home / "ouvert", link = home / "lien", file = home / "fichier";
    fs::create_directory(open);
    chmod(open.c_str(), 0755);
    fs::create_directory_symlink(run, link);
    std::ofstream(file) << "x";
    // A folder open to others, a symlink to the private folder, a plain file and a missing path
    // are all rejected.
    for (const fs::path& p : {open, link, file, home / "absent"}) EXPECT_FALSE(IsPrivateFolder(p.string())) << p;
    if (geteuid() == 0) {
        const fs::path theirs = home / "autrui";
        fs::create_directory(theirs);
        chmod(theirs.c_str(), 0700);
        ASSERT_EQ(chown(theirs.c_str(), kNobody, kNobody), 0);
        EXPECT_FALSE(IsPrivateFolder(theirs.string()));
    }
    // A runtime folder others may enter is not used; the per-user folder under /tmp serves instead.
    setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
    const std::string fallback = "/tmp/gravilune-" + std::to_string(geteuid());
    const std::string chosen = InstanceFolder();
    // The fallback is chosen only when it is private itself; otherwise the result is empty.
    EXPECT_EQ(chosen, IsPrivateFolder(fallback) ? fallback : std::string());
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    EXPECT_EQ(InstanceFolder(), run.string());
}

TEST_F(SingleInstanceTest, APeerOfAnotherUserIsRefused) {
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // Both ends belong to this process, so the peer is the same user.
    EXPECT_TRUE(PeerIsSameUser(pair[0]));
    close(pair[0]);
    close(pair[1]);
    if (geteuid() != 0) GTEST_SKIP() << "changing user needs root";
    ASSERT_EQ(ClaimInstance(L"", true), InstanceRole::Receiver);
    // Open the way to the socket so that another user can reach it at all.
    chmod(run.c_str(), 0711);
    chmod((run / "gravilune.sock").c_str(), 0666);
    chmod(home.c_str(), 0711);
    const fs::path target = scene;
    const pid_t child = fork();
    if (child == 0) {
        // The group is dropped before the user, because after setuid the process can no longer
        // change its group.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        sockaddr_un addr = AddressOf(run / "gravilune.sock");
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(4);
        const std::string message = "GVLOPEN1" + target.string() + '\0';
        if (send(fd, message.data(), message.size(), MSG_NOSIGNAL) < 0) _exit(0);
        char b;
        _exit(recv(fd, &b, 1, 0) <= 0 ? 0 : 5);  // closed without an answer
    }
    // Exit 4 means the child could not connect; exit 5 means it got an answer.
    EXPECT_EQ(PollUntilExit(child), 0);
    EXPECT_TRUE(lab.sceneFile.empty());
    EXPECT_EQ(platform.broughtToFront, 0);
}

}  // namespace
