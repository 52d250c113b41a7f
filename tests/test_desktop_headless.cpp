// The desktop end to end: the real program run headless with a script, read
// back through its dump lines. A press and a release on widgets of different
// parts of the desktop never pair up, and the keyboard focus of a text field
// ends with any press outside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "headless_run.h"

namespace {

// The default desktop (1280 x 772) with the Scenes window open (command 4)
// puts it at (410, 50)-(870, 530); the taskbar then holds four task buttons
// 150 px apart from x 92: Laboratoire, Propriétés, Moniteur, Scènes.
constexpr const char* kOpenScenes = "cmd 4\nframes 1\n";
constexpr const char* kNameBox = "500 110";
constexpr const char* kSave = "810 110";
constexpr const char* kDelete = "639 469";
constexpr const char* kSecondTask = "316 758";
constexpr const char* kFourthTask = "616 758";

class DesktopHeadless : public HeadlessRun {
protected:
    // The rest of the dump line that starts with key and a space, "" when there is none.
    std::string Line(const std::string& file, const std::string& key) const {
        std::ifstream in(P(file));
        for (std::string line; std::getline(in, line);)
            if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
        return "";
    }
    std::filesystem::path SavedScene() const { return dir / "home/Documents/Gravilune/Scenes/Ma scène.gvl"; }
    // A press at one place and a release at another, two frames apart.
    static std::string PressThenReleaseOver(const std::string& from, const std::string& to) {
        return "move " + from + "\ndown left\nframes 1\nmove " + to + "\nframes 1\nup left\nframes 1\n";
    }
};

TEST_F(DesktopHeadless, TaskButtonPressReleasedOverSaveDoesNotSaveAgain) {
    RunOk(std::string(kOpenScenes) + "click " + kSave + "\nframes 1\ndump saved.txt\ncmd 103\nframes 1\n" +
          PressThenReleaseOver(kSecondTask, kSave) + "dump after.txt\n");
    ASSERT_EQ(Line("saved.txt", "scMsg"), "1 Scène « Ma scène » enregistrée.");
    EXPECT_EQ(Line("after.txt", "scMsg"), Line("saved.txt", "scMsg"));
    EXPECT_EQ(Line("after.txt", "scene"), Line("saved.txt", "scene")) << "the saved scene keeps its 8 bodies";
}

TEST_F(DesktopHeadless, TaskButtonPressReleasedOverConfirmDoesNotDelete) {
    RunOk(std::string(kOpenScenes) + "click " + kSave + "\nframes 1\nclick " + kDelete +
          "\nframes 1\ndump asked.txt\n" + PressThenReleaseOver(kFourthTask, kDelete) + "dump after.txt\n");
    ASSERT_EQ(Line("asked.txt", "scConfirm"), "0") << "\"Confirmer ?\" is showing";
    EXPECT_TRUE(std::filesystem::exists(SavedScene()));
    EXPECT_NE(Line("after.txt", "scene"), "");
}

TEST_F(DesktopHeadless, MessageBoxPressReleasedOverThePowderPauseDoesNotPause) {
    // The "À propos" box's OK sits at (640, 435); the powder window's "Pause" at (60, 68).
    RunOk("cmd 16\nframes 1\ncmd 17\nframes 1\n" + PressThenReleaseOver("640 435", "60 68") + "dump after.txt\n");
    const std::string powder = Line("after.txt", "powder");
    ASSERT_FALSE(powder.empty());
    EXPECT_EQ(powder[0], '1') << "the sandbox still runs";
    EXPECT_EQ(Line("after.txt", "modal").substr(0, 1), "1") << "nor did OK close the box";
}

// After the press, G must reach the shortcuts again and typed letters must not
// reach the hidden name box.
TEST_F(DesktopHeadless, APressOutsideTheFocusedFieldEndsItsFocus) {
    const struct {
        const char* what;
        std::string press;
    } cases[] = {
        // clang-format off
        {"the field's close button", "click 855 62\n"},
        {"the field's minimise button", "click 837 62\n"},
        {"another window's title bar", "click 1000 16\n"},
        {"a task button", "click 316 758\n"},
        {"the taskbar's clock", "click 1240 758\n"},
        {"the desktop", "click 936 300\n"},
        // clang-format on
        {"another window's contents", "click 1100 300\n"},
    };
    for (const auto& c : cases) {
        RunOk(std::string(kOpenScenes) + "click " + kNameBox + "\nframes 1\ndump focused.txt\n" + c.press +
              "frames 1\nkey g\ntype xyz\nframes 1\ndump after.txt\n");
        ASSERT_NE(Line("focused.txt", "textFocus"), "-1") << c.what;
        EXPECT_EQ(Line("after.txt", "textFocus"), "-1") << c.what;
        EXPECT_EQ(Line("after.txt", "show").substr(0, 1), "1") << c.what << ": G turned the grid on";
        EXPECT_EQ(Line("after.txt", "scName"), "Ma scène") << c.what;
    }
}

TEST_F(DesktopHeadless, APressInsideTheFocusedFieldKeepsTyping) {
    RunOk(std::string(kOpenScenes) + "click " + kNameBox + "\nframes 1\nclick " + kNameBox +
          "\nframes 1\nkey g\ntype x\nframes 1\ndump after.txt\n");
    EXPECT_EQ(Line("after.txt", "scName"), "Ma scènegx");
    EXPECT_EQ(Line("after.txt", "show").substr(0, 1), "0");
}

}  // namespace

namespace {

// Monday's scene, saved under the default name, meets Tuesday's default name:
// the first click only turns the button into "Remplacer ?", the second replaces.
TEST_F(DesktopHeadless, ASceneOfAnEarlierRunIsReplacedOnlyOnTheSecondClick) {
    RunOk(std::string(kOpenScenes) + "click " + kSave + "\nframes 1\ndump monday.txt\n");
    const std::string monday = Line("monday.txt", "scene");
    ASSERT_NE(monday, "");
    RunOk("cmd 103\nframes 1\n" + std::string(kOpenScenes) + "click " + kSave + "\nframes 1\ndump asked.txt\n" +
          "screenshot asked.png\nclick " + kSave + "\nframes 1\ndump replaced.txt\n");
    EXPECT_EQ(Line("asked.txt", "scMsg"), "1 ") << "nothing saved yet";
    EXPECT_EQ(Line("asked.txt", "scene"), monday);
    EXPECT_EQ(Line("replaced.txt", "scMsg"), "1 Scène « Ma scène » remplacée.");
    EXPECT_NE(Line("replaced.txt", "scene"), monday);
}

}  // namespace
