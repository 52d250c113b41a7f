// The catalogue window through whole frames: categories, hover, and a click
// that loads an entry into the template and arms its placement.
#include <gtest/gtest.h>

#include <string>

#include "app/window_contents.h"
#include "session/template.h"
#include "test_desktop_fixture.h"
#include "tools/catalog.h"
#include "tools/extra_window.h"

namespace {

// Category buttons at (112, 101 + 32 i)-(254, 129 + 32 i); the list's
// content starts at (264, 83), rows 46 px high.
constexpr Rect kRect{100, 50, 700, 550};
// kCatX and kListX land inside the category buttons and the list; kListTop is the top of the
// list's content.
constexpr int32_t kCatX = 180, kListX = 400, kListTop = 83;

class ExtraTest : public DesktopTest {
protected:
    // The catalogue window is opened at kRect and drawn once, so its buttons exist before the
    // first click.
    void SetUp() override {
        DesktopTest::SetUp();
        InstallWindowContents(kWinExtra);
        OpenWin(kWinExtra);
        windowTable.wins[kWinExtra].rect = kRect;
        Frame();
    }
    // 14 px into button i, which runs from 101 + 32i to 129 + 32i.
    static int32_t CatY(int i) { return 101 + 32 * i + 14; }
    // 20 px into list row n, each row 46 px high.
    static int32_t RowY(int n) { return kListTop + 46 * n + 20; }
    static void ClickFrame(int32_t x, int32_t y) {
        Click(x, y);
        Frame();
    }
};

TEST_F(ExtraTest, ACategoryButtonShowsItsEntriesFromTheTop) {
    // A scroll left from before must not carry over into the new category.
    catalog.exScroll.pos = 100;
    ClickFrame(kCatX, CatY(3));
    EXPECT_EQ(catalog.exCat, 3);
    EXPECT_EQ(catalog.exScroll.pos, 0);
    Frame();
    EXPECT_GT(catalog.exScroll.content, 400) << "twelve blue stars do not fit: the list scrolls";
}

TEST_F(ExtraTest, TheRowUnderTheMouseIsHighlighted) {
    // Hovering row 1: its background changes, row 0 stays white, and the separator 25 px below
    // keeps its grey.
    MoveTo(kListX, RowY(1));
    Frame();
    // Below the third text line, above the separator.
    EXPECT_EQ(ColourAt(kListX, RowY(1) + 23), Rgb(205, 222, 255));
    EXPECT_EQ(ColourAt(kListX, RowY(0) + 23), Rgb(255, 255, 255));
    EXPECT_EQ(ColourAt(kListX, RowY(1) + 25), Rgb(215, 215, 215)) << "separator";
}

TEST_F(ExtraTest, PickingAnEntryArmsItsPlacementAndBringsTheLaboratoryForward) {
    // The eraser is the tool to return to, and autoOrbit checks that a pick keeps the template's
    // other fields.
    lab.tool = kToolEraser;
    creation.tm.autoOrbit = true;
    ClickFrame(kCatX, CatY(1));  // "Planètes géantes": Jupiter first
    ClickFrame(kListX, RowY(0));
    // Jupiter is catalogue entry 6; its game mass and radius go into the template.
    EXPECT_EQ(creation.tm.catalog, 6);
    EXPECT_EQ(std::wstring(creation.tm.name), L"Jupiter");
    EXPECT_EQ(creation.tm.m, objs[6].gameMass);
    EXPECT_EQ(creation.tm.r, objs[6].gameRadius);
    EXPECT_TRUE(creation.tm.autoOrbit) << "the template's other fields stay";
    EXPECT_TRUE(lab.armed);
    EXPECT_EQ(lab.tool, 1);
    EXPECT_EQ(lab.prevTool, 3);
    EXPECT_FALSE(windowTable.wins[kWinExtra].open);
    EXPECT_TRUE(TopIs(kWinLab));
    EXPECT_EQ(windowTable.focusWin, kWinLab);
}

TEST_F(ExtraTest, ASecondPickKeepsTheToolToRestore) {
    // The first pick records select as the tool to restore; the second must not overwrite it with
    // the placement tool.
    lab.tool = kToolSelect;
    ClickFrame(kListX, RowY(0));  // "Pluton"
    OpenWin(kWinExtra);
    Frame();
    ClickFrame(kListX, RowY(1));  // "Cérès"
    EXPECT_EQ(creation.tm.catalog, 14);
    EXPECT_TRUE(lab.armed);
    EXPECT_EQ(lab.prevTool, 0) << "cancelling returns to the tool used before the first pick";
}

}  // namespace
