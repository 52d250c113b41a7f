// The headless runner end to end: the real program, a script, its dumps,
// screenshots and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/host_state.h"
#include "headless_run.h"
#include "test_helpers.h"

namespace fs = std::filesystem;

namespace {

using RunResult = HeadlessResult;

class Headless : public HeadlessRun {
protected:
    RunResult Run(const std::string& script, const std::string& options = "") { return RunScript(script, options); }

    // Lines of a dump, grouped by key.
    std::multimap<std::string, std::string> Dump(const std::string& name) const {
        std::multimap<std::string, std::string> items;
        std::ifstream in(P(name));
        for (std::string line; std::getline(in, line);) {
            size_t sp = line.find(' ');
            items.emplace(line.substr(0, sp), sp == std::string::npos ? "" : line.substr(sp + 1));
        }
        return items;
    }
    static std::string One(const std::multimap<std::string, std::string>& d, const std::string& key) {
        auto it = d.find(key);
        return it == d.end() ? "<missing>" : it->second;
    }
};

TEST_F(Headless, DumpHoldsEveryDocumentedItem) {
    RunResult r = Run("frames 3\ndump d.txt\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto d = Dump("d.txt");
    for (const char* key : {"frame",    "size", "running", "stepOnce", "selId",     "tool", "armed", "hoverWin",
                            "focusWin", "zord", "menu",    "modal",    "textFocus", "hist", "cam",   "show",
                            "laws",     "t",    "nextId",  "curScene", "sceneFile", "title"})
        EXPECT_EQ(d.count(key), 1u) << key;
    EXPECT_EQ(d.count("win"), 10u);
    EXPECT_EQ(One(d, "frame"), "3");
    EXPECT_EQ(One(d, "size"), "1280 772");
    EXPECT_EQ(One(d, "zord"), "3 5 6 7 8 9 4 2 1 0");
    // body ID X Y VX VY M Q R BLACKHOLE MANUALSIZE FIXED COLOR STYLE NAME
    for (auto [it, end] = d.equal_range("body"); it != end; ++it) {
        std::istringstream fields(it->second);
        std::vector<std::string> v;
        for (std::string f; fields >> f;) v.push_back(f);
        EXPECT_GE(v.size(), 13u) << it->second;
    }
}

TEST_F(Headless, SizeOptionSetsTheDesktopAndTinySizesKeepTheMinimum) {
    ASSERT_EQ(Run("dump a.txt\n", "--size 800x600").code, 0);
    EXPECT_EQ(One(Dump("a.txt"), "size"), "800 600");
    ASSERT_EQ(Run("dump b.txt\n", "--size 200x100").code, 0);
    EXPECT_EQ(One(Dump("b.txt"), "size"), "320 240");
}

TEST_F(Headless, KeysAndFramesChangeTheDumpedState) {
    RunResult r = Run("key g\nkey space\nframes 2\ndump a.txt\nkey right\nframes 1\ndump b.txt\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto a = Dump("a.txt"), b = Dump("b.txt");
    EXPECT_EQ(One(a, "show").substr(0, 2), "1 ");  // grid switched on
    EXPECT_EQ(One(a, "running"), "0");
    EXPECT_EQ(One(a, "frame"), "2");
    EXPECT_EQ(One(b, "frame"), "3");
    EXPECT_EQ(One(b, "stepOnce"), "0");  // the step was taken by the frame
}

TEST_F(Headless, ScreenshotIsAPngOfTheBackBuffer) {
    ASSERT_EQ(Run("frames 1\nscreenshot shot.png\n", "--size 640x480").code, 0);
    std::ifstream png(P("shot.png"), std::ios::binary);
    unsigned char head[24] = {};
    png.read(reinterpret_cast<char*>(head), sizeof head);
    ASSERT_TRUE(png.good());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
    auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    EXPECT_EQ(be32(16), 640);
    EXPECT_EQ(be32(20), 480);
}

TEST_F(Headless, ScriptErrorsNameTheirLineAndExitWithTwo) {
    const struct {
        const char* script;
        const char* where;
    } cases[] = {
        {"frames 1\n# a comment\n\nbogus 3\n", "ligne 4"},
        {"move 10\n", "ligne 1"},
        {"frames -1\n", "ligne 1"},
        {"frames 1\nkey f12\n", "ligne 2"},
        {"down sideways\n", "ligne 1"},
        {"frames 1\ndump\n", "ligne 2"},
        {"dump no/such/folder/d.txt\n", "ligne 1"},
        {"screenshot no/such/folder/s.png\n", "ligne 1"},
    };
    for (const auto& c : cases) {
        RunResult r = Run(c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.where), std::string::npos) << c.script << " -> " << r.err;
    }
}

TEST_F(Headless, ParseErrorStopsTheRunBeforeAnythingIsWritten) {
    EXPECT_EQ(Run("dump early.txt\nfrobnicate\n").code, 2);
    EXPECT_FALSE(fs::exists(P("early.txt")));
}

TEST_F(Headless, BadOptionsExitWithTwo) {
    for (const char* opt : {"--size 0x10", "--size big", "--clock 25:00", "--seed -4", "--seed", "--frobnicate"})
        EXPECT_EQ(Run("quit\n", opt).code, 2) << opt;
    for (const char* script : {"nowhere.txt", "."}) {  // missing, and a folder
        RunResult r = Run("quit\n", std::string("--script ") + script);
        EXPECT_EQ(r.code, 2) << script;
        EXPECT_NE(r.err.find("impossible de lire le script"), std::string::npos) << script << " -> " << r.err;
    }
}

TEST_F(Headless, QuitEndsTheRun) {
    ASSERT_EQ(Run("frames 1\nquit\ndump after.txt\n").code, 0);
    EXPECT_FALSE(fs::exists(P("after.txt")));
}

TEST_F(Headless, QuitQuestionAnsweredYesEndsTheRun) {
    // On 1280 x 772 the one-line question sits at (420, 315), 113 px high; "Oui" spans x 554..634.
    RunResult r = Run("cmd 19\nframes 1\ndump asked.txt\nclick 594 406\nframes 1\ndump after.txt\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(One(Dump("asked.txt"), "modal"), "1 1 Arrêter Gravilune");
    EXPECT_FALSE(fs::exists(P("after.txt")));
}

TEST_F(Headless, ClickWhileAMenuIsOpenOnlyClosesIt) {
    // "Fichier" in the Laboratory window's menu bar, then a click on the viewport.
    RunResult r = Run("frames 1\nclick 30 36\nframes 1\ndump open.txt\nclick 500 400\nframes 1\ndump closed.txt\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(One(Dump("open.txt"), "menu"), "1 0 0");
    auto closed = Dump("closed.txt");
    EXPECT_EQ(One(closed, "menu").substr(0, 1), "0");
    EXPECT_EQ(One(closed, "nextId"), One(Dump("open.txt"), "nextId"));  // the click launched no body
}

TEST_F(Headless, SameSeedSameRun) {
    ASSERT_EQ(Run("frames 30\ndump a.txt\n").code, 0);
    ASSERT_EQ(Run("frames 30\ndump b.txt\n").code, 0);
    const std::string ta = ReadFile(P("a.txt")), tb = ReadFile(P("b.txt"));
    EXPECT_FALSE(ta.empty());
    EXPECT_EQ(ta, tb);
}

// The page runs a script in steps between the browser's own tasks: no step may run more
// than one frame (or `frames 2000000000` would hold the tab), and the steps, run in this
// process, must write what the program's whole run writes.
TEST_F(Headless, AStepRunsAFrameAtMostAndTheStepsMakeTheWholeRun) {
    const std::string script =
        "cmd 104\nframes 40\nclick 600 300\nframes 3\ncmd 1\nframes 2\ndump d.txt\nquit\nframes 5\n";
    RunOk(script);
    fs::rename(P("d.txt"), P("whole.txt"));

    const std::string oldCwd = fs::current_path();
    ASSERT_EQ(setenv("HOME", P("home").c_str(), 1), 0);
    fs::current_path(dir);
    int code = -1;
    ASSERT_TRUE(BeginHeadless({"--headless", "--seed", "1", "--clock", "09:30", "--script", "script.txt"}, code));
    int32_t steps = 0, longest = 0;
    for (int64_t before = hostState.frames; StepHeadless(); before = hostState.frames) {
        ++steps;
        longest = std::max(longest, static_cast<int32_t>(hostState.frames - before));
    }
    code = FinishHeadless();
    fs::current_path(oldCwd);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(longest, 1);
    EXPECT_GT(steps, 45);  // a step for each of the 45 frames, and for the other commands
    const std::string whole = ReadFile(P("whole.txt")), stepped = ReadFile(P("d.txt"));
    EXPECT_FALSE(whole.empty());
    EXPECT_EQ(whole, stepped);
}

TEST_F(Headless, ScriptCanComeFromStandardInput) {
    std::ofstream(P("in.txt")) << "frames 2\ndump s.txt\n";
    const std::string command =
        "cd '" + dir.string() + "' && HOME='" + P("home") + "' '" GRAVILUNE_EXE "' --headless --seed 1 < in.txt";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(One(Dump("s.txt"), "frame"), "2");
}

}  // namespace

namespace {

TEST_F(Headless, AScriptStartingWithAByteOrderMarkRuns) {
    RunResult r = Run("\xEF\xBB\xBF# saved by a Windows editor\r\nframes 2\r\ndump d.txt\r\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(One(Dump("d.txt"), "frame"), "2");
    r =
        Run("frames 1\n\xEF\xBB\xBF"
            "frames 1\n");
    EXPECT_EQ(r.code, 2) << "only the text's start may carry the mark";
}

// The keyboard alone: F10, Down and Return choose "Enregistrer la scène...",
// a click puts the caret in the name box and Return saves; Return then answers
// the quit question that "Quitter" (Up from the first item) asks with "Oui".
TEST_F(Headless, TheKeyboardAloneOpensMenusSavesAndQuits) {
    RunResult r =
        Run("key f10\nframes 1\ndump menu.txt\nkey down\nkey return\nframes 1\ndump scenes.txt\n"
            "click 500 110\nframes 1\nkey return\nframes 1\ndump saved.txt\n"
            "key f10\nkey up\nkey return\nframes 1\ndump asked.txt\nkey return\nframes 1\ndump after.txt\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(One(Dump("menu.txt"), "menu"), "1 0 0");
    auto scenes = Dump("scenes.txt");
    EXPECT_EQ(One(scenes, "menu").substr(0, 1), "0");
    bool scenesOpen = false;
    for (auto [it, end] = scenes.equal_range("win"); it != end; ++it) scenesOpen |= it->second.rfind("8 1 ", 0) == 0;
    EXPECT_TRUE(scenesOpen);
    EXPECT_EQ(One(Dump("saved.txt"), "scMsg"), "1 Scène « Ma scène » enregistrée.");
    EXPECT_EQ(One(Dump("asked.txt"), "modal"), "1 1 Arrêter Gravilune");
    EXPECT_FALSE(fs::exists(P("after.txt")));
}

// A copy handed a file it cannot open while the quit question waits keeps the
// question; the failure shows once the question is answered "Non" (Escape).
TEST_F(Headless, AFailedHandOverWaitsBehindTheQuitQuestion) {
    RunResult r =
        Run("cmd 19\nframes 1\nopen absente.gvl\nframes 1\ndump asked.txt\nkey escape\nframes 1\n"
            "dump after.txt\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(One(Dump("asked.txt"), "modal"), "1 1 Arrêter Gravilune");
    EXPECT_EQ(One(Dump("after.txt"), "modal"), "1 0 Ouvrir une scène");
}

}  // namespace
