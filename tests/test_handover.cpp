// The real program in headless mode, several copies at once: a start with a
// scene hands it to the copy that waits, and the scene commands of scripts
// act on files as a pupil's clicks would. Every run gets its own home and
// runtime folder, so it meets neither the user's copy nor the user's scenes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char kScene[] =
    "GVLSCENE 1\nINFO 2 4.000000\nB 1 0 0 0 0 10 0 3 0 0 0 -1 0 a\nB 2 9 0 0 0 10 0 3 0 0 0 -1 0 b\n";

class HandOverTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        char tmpl[] = "/tmp/gvl-handover-XXXXXX";
        dir = mkdtemp(tmpl);
        fs::create_directories(dir / "home");
        fs::create_directory(dir / "run");
        chmod((dir / "run").c_str(), 0700);
        std::ofstream(dir / "deux.gvl") << kScene;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path Scenes() const { return dir / "home" / "Documents" / "Gravilune" / "Scenes"; }

    // Starts the program in the test folder with the given script and extra arguments.
    pid_t Start(const std::string& script, const std::vector<std::string>& extra = {}) const {
        const fs::path scriptFile = dir / ("script" + std::to_string(counter_++) + ".txt");
        std::ofstream(scriptFile) << script;
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(100);
            setenv("HOME", (dir / "home").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
            for (const char* v :
                 {"XDG_DOCUMENTS_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "DISPLAY", "WAYLAND_DISPLAY"})
                unsetenv(v);
            setenv("PATH", "/nonexistent", 1);  // no cache tool outlives the test
            std::vector<std::string> args = {GRAVILUNE_EXE, "--headless", "--seed",
                                             "1",           "--script",   scriptFile.string()};
            args.insert(args.end(), extra.begin(), extra.end());
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(GRAVILUNE_EXE, argv.data());
            _exit(101);
        }
        return pid;
    }
    static int ExitCode(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Run(const std::string& script, const std::vector<std::string>& extra = {}) const {
        return ExitCode(Start(script, extra));
    }
    bool WaitForSocket() const {
        for (int i = 0; i < 500; ++i) {
            if (fs::exists(dir / "run" / "gravilune.sock")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::vector<std::string> Lines(const std::string& file, const std::string& key) const {
        std::ifstream in(dir / file);
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);)
            if (line.compare(0, key.size() + 1, key + " ") == 0) found.push_back(line.substr(key.size() + 1));
        return found;
    }
    std::string Line(const std::string& file, const std::string& key) const {
        const std::vector<std::string> all = Lines(file, key);
        return all.empty() ? "<absent>" : all[0];
    }

private:
    mutable int counter_ = 0;
};

TEST_F(HandOverTest, ASecondStartWithASceneHandsItToTheWaitingCopyAndExitsZero) {
    const pid_t first = Start("wait 2500\ndump first.txt\n");
    ASSERT_TRUE(WaitForSocket());
    // Relative, as typed in a terminal: the first copy must get the file the second one meant.
    EXPECT_EQ(Run("dump second.txt\n", {"deux.gvl"}), 0);
    EXPECT_FALSE(fs::exists(dir / "second.txt"));  // it ended before running its script
    EXPECT_EQ(ExitCode(first), 0);
    EXPECT_EQ(Line("first.txt", "sceneFile"), (dir / "deux.gvl").string());
    EXPECT_EQ(Lines("first.txt", "body").size(), 2u);
    EXPECT_EQ(Line("first.txt", "running"), "0");
    EXPECT_FALSE(fs::exists(dir / "run" / "gravilune.sock"));  // removed by the copy that ends
}

// A name from an old Latin-1 stick, as a file manager passes it: the bytes reach
// the file both when this copy opens it and when it hands it to a waiting one.
TEST_F(HandOverTest, ANameThatIsNotUtf8OpensAndIsHandedOverAsItsBytes) {
    const std::string latin1 = "caf\xE9.gvl", shown = "caf\xEF\xBF\xBD.gvl";
    std::ofstream(dir / latin1) << kScene;
    EXPECT_EQ(Run("dump alone.txt\n", {latin1}), 0);
    EXPECT_EQ(Line("alone.txt", "sceneFile"), shown);
    EXPECT_EQ(Lines("alone.txt", "body").size(), 2u);
    EXPECT_EQ(Line("alone.txt", "modal").substr(0, 1), "0");

    const pid_t first = Start("wait 2500\ndump first.txt\n");
    ASSERT_TRUE(WaitForSocket());
    EXPECT_EQ(Run("dump second.txt\n", {(dir / latin1).string()}), 0);
    EXPECT_EQ(ExitCode(first), 0);
    EXPECT_EQ(Line("first.txt", "sceneFile"), (dir / shown).string());
    EXPECT_EQ(Lines("first.txt", "body").size(), 2u);
}

TEST_F(HandOverTest, WithoutAPathOrAWaitingCopyEachRunIsItsOwn) {
    const pid_t first = Start("wait 1500\ndump first.txt\n");
    ASSERT_TRUE(WaitForSocket());
    EXPECT_EQ(Run("dump second.txt\n"), 0);  // side by side
    EXPECT_EQ(Line("second.txt", "sceneFile"), "");
    EXPECT_EQ(ExitCode(first), 0);
    EXPECT_EQ(Line("first.txt", "sceneFile"), "");
    // Nobody waits now: a start with a path opens the file itself.
    EXPECT_EQ(Run("dump third.txt\n", {"deux.gvl"}), 0);
    EXPECT_EQ(Line("third.txt", "sceneFile"), "deux.gvl");
}

TEST_F(HandOverTest, AStaleSocketOfAKilledCopyIsReplaced) {
    const pid_t killed = Start("wait 20000\n");
    ASSERT_TRUE(WaitForSocket());
    kill(killed, SIGKILL);
    waitpid(killed, nullptr, 0);
    ASSERT_TRUE(fs::exists(dir / "run" / "gravilune.sock"));
    const pid_t first = Start("wait 2500\ndump first.txt\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Run("dump second.txt\n", {"deux.gvl"}), 0);
    EXPECT_FALSE(fs::exists(dir / "second.txt"));
    EXPECT_EQ(ExitCode(first), 0);
    EXPECT_EQ(Line("first.txt", "sceneFile"), (dir / "deux.gvl").string());
}

TEST_F(HandOverTest, WhenTheReceivingCopyEndsAnotherRunningCopyTakesOver) {
    const pid_t first = Start("wait 600\n");
    ASSERT_TRUE(WaitForSocket());
    const pid_t second = Start("wait 4000\ndump second.txt\n");  // runs beside the first
    EXPECT_EQ(ExitCode(first), 0);
    ASSERT_TRUE(WaitForSocket()) << "nobody took the channel over";
    EXPECT_EQ(Run("dump third.txt\n", {"deux.gvl"}), 0);
    EXPECT_FALSE(fs::exists(dir / "third.txt")) << "the third start opened its own window";
    EXPECT_EQ(ExitCode(second), 0);
    EXPECT_EQ(Line("second.txt", "sceneFile"), (dir / "deux.gvl").string());
}

TEST_F(HandOverTest, ScriptsSaveOpenAndDropScenes) {
    std::ofstream(dir / "notes.txt") << kScene;
    ASSERT_EQ(Run("open deux.gvl\ndump opened.txt\n"
                  "save copie.gvl\ndump saved.txt\n"
                  "drop notes.txt\ndump dropped.txt\n"),
              0);
    EXPECT_EQ(Line("opened.txt", "sceneFile"), "deux.gvl");
    EXPECT_EQ(Lines("opened.txt", "body").size(), 2u);
    EXPECT_EQ(Line("saved.txt", "sceneFile"), "copie.gvl");
    std::ifstream copy(dir / "copie.gvl");
    std::string first;
    std::getline(copy, first);
    EXPECT_EQ(first, "GVLSCENE 1");
    EXPECT_EQ(Line("dropped.txt", "modal"), "1 0 Ouvrir une scène");
    EXPECT_EQ(Line("dropped.txt", "sceneFile"), "copie.gvl");  // the drop changed nothing
    // A save that cannot be written stops the script.
    EXPECT_EQ(Run("save absent/x.gvl\ndump after.txt\n"), 2);
    EXPECT_FALSE(fs::exists(dir / "after.txt"));
}

TEST_F(HandOverTest, TheDumpListsTheSavedScenesNewestFirst) {
    fs::create_directories(Scenes());
    std::ofstream(Scenes() / "ancienne scène.gvl") << kScene;
    fs::last_write_time(Scenes() / "ancienne scène.gvl", fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::ofstream(Scenes() / "vide.gvl") << "GVLSCENE 1\n";
    // The menu's "Scènes" command rescans the folder and opens the window.
    ASSERT_EQ(Run("cmd 4\nframes 1\ndump d.txt\n"), 0);
    const std::vector<std::string> scenes = Lines("d.txt", "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0], "vide 0 0");
    EXPECT_EQ(scenes[1], "ancienne scène 2 4");
    EXPECT_EQ(Line("d.txt", "scName"), "Ma scène");
    EXPECT_EQ(Line("d.txt", "scSel"), "-1");
    EXPECT_EQ(Line("d.txt", "scMsg"), "1 ");
}

}  // namespace
