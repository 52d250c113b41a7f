// The calculator window through whole frames: its keypad under the mouse,
// the keys typed on the keyboard, the angle button and the display's marks.
#include <gtest/gtest.h>

#include <string>

#include "app/state_dump.h"
#include "app/window_contents.h"
#include "headless_run.h"
#include "kit/font.h"
#include "test_desktop_fixture.h"
#include "test_helpers.h"
#include "tools/calc.h"
#include "tools/calc_window.h"

namespace {

// Keys at (112 + 52 k, 127 + 32 row), 48 x 28; the display spans (112, 81)-(368, 117).
constexpr Rect kRect{100, 50, 380, 442};
// Keys are 48 × 28 at (112 + 52 k, 127 + 32 row), below this display rectangle.
constexpr Rect kDisplay{112, 81, 368, 117};

class CalcTest : public DesktopTest {
protected:
    // Installs the calculator's contents before opening it, then fixes the window to kRect so the
    // coordinates used by Key and the display checks hold, and draws one frame.
    void SetUp() override {
        DesktopTest::SetUp();
        InstallWindowContents(kWinCalc);
        OpenWin(kWinCalc);
        windowTable.wins[kWinCalc].rect = kRect;
        Frame();
    }
    // Clicks the keypad button with this label.
    static void Key(const wchar_t* label) {
        // Looks up the label in the keypad table to find its row and column; an unknown label
        // fails the test.
        for (int row = 0; row < kCalcRows; ++row)
            for (int k = 0; k < kCalcCols; ++k)
                if (std::wstring(kCalcKeypad[row][k]) == label) {
                    // Clicks the key's centre, half of 48 and of 28 in from its corner: row 1,
                    // column 2 gives (240, 173).
                    Click(112 + 52 * k + 24, 127 + 32 * row + 14);
                    Frame();
                    return;
                }
        FAIL() << "no key";
    }
    static void Keys(std::initializer_list<const wchar_t*> labels) {
        for (const wchar_t* l : labels) Key(l);
    }
    // Pixels of one colour inside rc.
    static int Count(const Rect& rc, uint32_t colour) {
        int n = 0;
        for (int32_t y = rc.t; y < rc.b; ++y)
            for (int32_t x = rc.l; x < rc.r; ++x) n += ColourAt(x, y) == colour;
        return n;
    }
    // Scans columns from left to right inside the display, inset by 2 px, and returns the first x
    // holding the colour, or -1 when there is none.
    static int32_t LeftmostInk(uint32_t colour) {
        for (int32_t x = kDisplay.l + 2; x < kDisplay.r - 2; ++x)
            for (int32_t y = kDisplay.t + 2; y < kDisplay.b - 2; ++y)
                if (ColourAt(x, y) == colour) return x;
        return -1;
    }
};

TEST_F(CalcTest, TheKeypadComputesLeftToRight) {
    Keys({L"2", L"+", L"3", L"×", L"4", L"="});
    EXPECT_EQ(calc.cd, L"20");
    Keys({L"9", L"÷", L"0", L"="});
    EXPECT_EQ(calc.cd, L"Erreur");
    EXPECT_TRUE(calc.cerr);
    Key(L"CE");
    EXPECT_EQ(calc.cd, L"0");
    EXPECT_EQ(calc.cop, 0);
    Keys({L"Msol", L"x²"});
    EXPECT_EQ(calc.cd, L"3.9540129409e+60");
}

TEST_F(CalcTest, TypedKeysAreAppliedInOrderAtTheNextFrame) {
    // Characters queued in calcKeys are applied at the next frame, and the queue is emptied.
    calc.calcKeys = L"12*3\r";
    Frame();
    EXPECT_EQ(calc.cd, L"36");
    EXPECT_TRUE(calc.calcKeys.empty());
    calc.calcKeys = L"7,5+x";  // the comma is a point, letters do nothing
    Frame();
    EXPECT_EQ(calc.cd, L"7.5");
    EXPECT_EQ(calc.cop, '+');
    calc.calcKeys = L"\x1b";
    Frame();
    EXPECT_EQ(calc.cd, L"0");
    EXPECT_EQ(calc.cop, 0) << "Escape is C";
}

TEST_F(CalcTest, TheAngleButtonSwitchesToRadians) {
    // The angle button sits 345 px below the window's top edge at 50.
    Click(200, 50 + 345);
    Frame();
    EXPECT_FALSE(calc.cdeg);
    Keys({L"pi", L"cos"});
    EXPECT_EQ(calc.cd, L"-1");
}

TEST_F(CalcTest, TheDisplayShowsErrorsInRedAndTheMemoryAndOperationMarks) {
    // No memory mark is drawn at first. After MS and +, the M mark shows at the display's top left
    // and the pending + in grey at its bottom left.
    EXPECT_EQ(Count(kDisplay, Rgb(0, 0, 128)), 0);
    Keys({L"5", L"MS", L"+"});
    Frame();
    EXPECT_GT(Count({kDisplay.l + 6, kDisplay.t + 3, kDisplay.l + 20, kDisplay.t + 17}, Rgb(0, 0, 128)), 0) << "M";
    EXPECT_GT(Count({kDisplay.l + 6, kDisplay.b - 15, kDisplay.l + 20, kDisplay.b - 2}, Rgb(128, 128, 128)), 0)
        << "the pending +";
    Keys({L"0", L"1/x"});
    Frame();
    // 1 ÷ 0 from 1/x shows its error text in red.
    EXPECT_GT(Count(kDisplay, Rgb(200, 0, 0)), 0);
}

TEST_F(CalcTest, ALongNumberSwitchesToTheSmallerFont) {
    calc.cd = L"-123456789012345678901";  // longer than any result, to force the switch
    // Guards the case: if the large font fitted in the display's width less 14 (256 - 14 = 242
    // px), the switch would not be exercised.
    ASSERT_GT(TextWidth(calc.cd, fonts.fL), kDisplay.W() - 14)
        << "the case needs a display too wide for the large font";
    Frame();
    const int32_t left = LeftmostInk(Rgb(0, 0, 0));
    // Text is right-aligned 7 px inside the display's right edge, at 361, so its first ink lies
    // one medium-font text width to the left, within 2 px.
    EXPECT_NEAR(left, kDisplay.r - 7 - TextWidth(calc.cd, fonts.fM), 2);
    calc.cd = L"42";
    Frame();
    EXPECT_NEAR(LeftmostInk(Rgb(0, 0, 0)), kDisplay.r - 7 - TextWidth(calc.cd, fonts.fL), 2);
}

// Finds the line starting with "calc " in the state dump and cuts it at its newline, or returns
// "<missing>" when there is none.
TEST_F(CalcTest, TheDumpLineShowsTheDisplayThenTheNumbersWithTheOperationAsItsCharacter) {
    auto line = [] {
        const std::string d = DumpState();
        const size_t at = d.find("calc ");
        return at == std::string::npos ? std::string("<missing>") : d.substr(at, d.find('\n', at) - at);
    };
    EXPECT_EQ(line(), "calc 0 0 0 0 0 1 1");
    Keys({L"2", L"MS", L"x^y", L"1", L"5"});
    EXPECT_EQ(line(), "calc 15 2 ^ 2 0 0 1");
    Keys({L"÷", L"0", L"="});
    EXPECT_EQ(line(), "calc Erreur 32768 0 2 1 0 1");
}

// The real program: the host hands typed characters to the focused calculator,
// and keys that are shortcuts elsewhere (Space) only type.
class CalcHeadless : public HeadlessRun {};

TEST_F(CalcHeadless, TypedKeysReachTheFocusedCalculator) {
    // The script runs a frame, sends a command, types "6*7" then a newline, and presses Space; the
    // dump must show 42 on the calculator and the simulation still running.
    RunOk("frames 1\ncmd 13\nframes 1\ntype 6*7\\n\nkey space\nframes 1\ndump d.txt\n");
    const std::string text = ReadFile(P("d.txt"));
    EXPECT_NE(text.find("\ncalc 42 42 0 0 0 1 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nrunning 1\n"), std::string::npos) << "Space did not pause the simulation";
}

}  // namespace
