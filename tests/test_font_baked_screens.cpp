// Text-heavy screens drawn with the baked glyphs, run in this process, against the same
// script run by the real program with FreeType: the screenshots must be the same files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "app/headless_runner.h"
#include "headless_run.h"
#include "kit/glyph_source.h"
#include "test_helpers.h"

namespace {

// The laws window, the calculator after 6*7=, the bodies' table (fV headings) and the catalogue.
constexpr const char* kScreens[] = {"laws", "calc", "table", "extra"};
constexpr const char* kScript =
    "frames 2\ncmd 12\nframes 2\nscreenshot laws.png\ncmd 13\nframes 2\ntype 6*7\\n\nframes 1\n"
    "screenshot calc.png\ncmd 14\nframes 2\nscreenshot table.png\ncmd 15\nframes 2\nscreenshot extra.png\n";

class BakedScreens : public HeadlessRun {};

TEST_F(BakedScreens, LookLikeTheFreeTypeOnes) {
    std::filesystem::create_directories(dir / "native");
    RunOk(kScript);
    for (const char* s : kScreens)
        std::filesystem::rename(P(std::string(s) + ".png"), dir / "native" / (std::string(s) + ".png"));

    UseGlyphSource(BakedGlyphs());
    std::ofstream(P("script.txt")) << kScript;
    const std::string oldCwd = std::filesystem::current_path();
    ASSERT_EQ(setenv("HOME", P("home").c_str(), 1), 0);
    std::filesystem::current_path(dir);
    const int code = RunHeadless({"--headless", "--seed", "1", "--clock", "09:30", "--script", "script.txt"});
    std::filesystem::current_path(oldCwd);
    ASSERT_EQ(code, 0);
    for (const char* s : kScreens) {
        const std::string name = std::string(s) + ".png";
        const std::string want = ReadFile((dir / "native" / name).string());
        ASSERT_FALSE(want.empty()) << name;
        EXPECT_TRUE(ReadFile(P(name)) == want) << name << " differs";
    }
}

}  // namespace
