// The body table through whole frames: header clicks sort, a click selects,
// a double-click edits a cell in place, and the two buttons act on the selection.
#include <gtest/gtest.h>

#include <string>

#include "app/window_contents.h"
#include "test_desktop_fixture.h"
#include "tools/table_model.h"
#include "tools/table_window.h"

namespace {

// Wide enough for all eleven columns. Rows start at y 72, 17 px each; the
// columns start at x 8 (see ColumnX).
constexpr Rect kWide{0, 0, 900, 400};
constexpr int32_t kHeaderY = 60, kRowsTop = 72, kButtonsY = 36;
constexpr int32_t kDeleteX = 750, kDuplicateX = 850;
constexpr int kColMass = 2, kColRadius = 3, kColDensity = 4, kColKinetic = 10;

class TableTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        InstallWindowContents(kWinTable);
        OpenWin(kWinTable);
        windowTable.wins[kWinTable].rect = kWide;
        lab.running = false;
        Frame();
    }
    static Body& AddBody(const wchar_t* name, double m) {
        Body b;
        b.m = m;
        SetBodyName(b, name);
        AssignNextId(b);
        ApplyRadiusRule(b);
        b.x = 30.0 * b.id;
        world.bodies.push_back(b);
        return world.bodies.back();
    }
    static Body* Find(int32_t id) {
        for (Body& b : world.bodies)
            if (b.id == id) return &b;
        return nullptr;
    }
    static int32_t ColumnX(int col) {
        int32_t x = 8;
        for (int k = 0; k < col; ++k) x += tcWidth[k];
        return x + tcWidth[col] / 2;
    }
    static int32_t RowY(int row) { return kRowsTop + 17 * row + 8; }
    static void ClickFrame(int32_t x, int32_t y) {
        Click(x, y);
        Frame();
    }
    // The id of the body drawn in a row, found the way the user would: by clicking it.
    static int32_t BodyInRow(int row) {
        ClickFrame(ColumnX(0), RowY(row));
        return lab.selId;
    }
    // Opens a cell, wipes it and types; the second frame gives the cell the keyboard.
    static void EditCell(int row, int col, const std::wstring& text) {
        DoubleClick(ColumnX(col), RowY(row));
        Frame();
        Frame();
        in.chars = std::wstring(kNumBoxLen, L'\b') + text;
        Frame();
    }
};

TEST_F(TableTest, HeaderClicksSortAscendingThenDescendingKeepingTiesInWorldOrder) {
    const int32_t heavy = AddBody(L"a", 50).id;
    const int32_t tie1 = AddBody(L"b", 5).id;
    const int32_t light = AddBody(L"c", 1).id;
    const int32_t tie2 = AddBody(L"d", 5).id;

    ClickFrame(ColumnX(kColMass), kHeaderY);
    EXPECT_EQ(tableView.tblSort, kColMass);
    EXPECT_TRUE(tableView.tblAsc);
    EXPECT_EQ(TColLabel(kColMass), L"Masse ^");
    const int32_t ascending[] = {light, tie1, tie2, heavy};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(BodyInRow(row), ascending[row]) << row;

    ClickFrame(ColumnX(kColMass), kHeaderY);
    EXPECT_FALSE(tableView.tblAsc);
    const int32_t descending[] = {heavy, tie1, tie2, light};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(BodyInRow(row), descending[row]) << row;

    ClickFrame(ColumnX(1), kHeaderY);
    EXPECT_EQ(tableView.tblSort, 1);
    EXPECT_TRUE(tableView.tblAsc) << "another column starts ascending";
}

TEST_F(TableTest, NamesSortByCodeUnitWithEmptyNamesFirst) {
    const int32_t lower = AddBody(L"terre", 1).id;
    const int32_t upper = AddBody(L"Terre", 1).id;
    const int32_t empty = AddBody(L"", 1).id;
    ClickFrame(ColumnX(1), kHeaderY);
    EXPECT_EQ(BodyInRow(0), empty);
    EXPECT_EQ(BodyInRow(1), upper);
    EXPECT_EQ(BodyInRow(2), lower);
}

TEST_F(TableTest, TheSelectedRowIsNavyAndAClickOutsideTheColumnsIsIgnored) {
    const int32_t first = AddBody(L"a", 1).id;
    AddBody(L"b", 2);
    ClickFrame(ColumnX(5), RowY(0));
    EXPECT_EQ(lab.selId, first);
    Frame();
    EXPECT_EQ(ColourAt(ColumnX(4), RowY(0) + 6), Rgb(0, 0, 128));
    EXPECT_EQ(ColourAt(ColumnX(4), RowY(1) + 6), Rgb(244, 244, 248)) << "odd rows are tinted";

    ClickFrame(800, RowY(1));  // past the last column
    EXPECT_EQ(lab.selId, first);
}

TEST_F(TableTest, ADoubleClickEditsACellWithTheEditorsClamps) {
    const int32_t id = AddBody(L"a", 8).id;
    EditCell(0, kColRadius, L"0.1");
    EXPECT_EQ(Find(id)->r, 0.3);
    EXPECT_TRUE(Find(id)->manualSize);
    EXPECT_EQ(lab.stats.refCount, -1);

    in.chars = L"\r";  // Return drops the focus, which ends the edit
    Frame();
    EXPECT_EQ(tableView.tblEditId, 0);
    EXPECT_EQ(ui.textFocus, -1);

    EditCell(0, kColMass, L"0");
    EXPECT_EQ(Find(id)->m, 0.001);
    EditCell(0, 1, L"Lune");
    EXPECT_EQ(std::wstring(Find(id)->name), L"Lune");
}

TEST_F(TableTest, ReadOnlyColumnsSelectButOpenNoEditor) {
    const int32_t id = AddBody(L"a", 8).id;
    for (int col : {0, kColDensity, kColKinetic}) {
        lab.selId = 0;
        DoubleClick(ColumnX(col), RowY(0));
        Frame();
        EXPECT_EQ(lab.selId, id) << col;
        EXPECT_EQ(tableView.tblEditId, 0) << col;
    }
}

TEST_F(TableTest, AClickOnAnotherCellEndsTheEditEvenWhenItsRowIsScrolledAway) {
    for (int i = 0; i < 40; ++i) AddBody(L"x", 1 + i);
    EditCell(0, kColMass, L"3");
    ASSERT_NE(tableView.tblEditId, 0);
    in.mx = 400;
    in.my = 200;
    in.wheel = -600;  // the edited row leaves the view
    Frame();
    ClickFrame(ColumnX(kColMass), RowY(2));
    EXPECT_EQ(tableView.tblEditId, 0);
    EXPECT_EQ(ui.textFocus, -1) << "the keyboard goes back to the shortcuts";
}

TEST_F(TableTest, ALongNameIsCutAtItsColumn) {
    AddBody(L"MMMMMMMMMMMMMMMMMMM", 1);  // far wider than the 108 px column
    Frame();
    const int32_t massLeft = ColumnX(kColMass) - tcWidth[kColMass] / 2;
    for (int32_t x = massLeft; x < massLeft + 30; ++x)
        for (int32_t y = kRowsTop; y < kRowsTop + 17; ++y)
            ASSERT_EQ(ColourAt(x, y), kWhite) << "the name runs into the mass cell at " << x << "," << y;
}

// The window's resize corner covers its last 16 x 16 px; the down arrow must
// scroll from every pixel of its face, its lower-right one included.
TEST_F(TableTest, TheDownArrowScrollsFromItsLowerRightPixel) {
    for (int i = 0; i < 40; ++i) AddBody(L"x", 1);
    Frame();
    Frame();  // the bar shows once the content has been measured
    const Rect& r = windowTable.wins[kWinTable].rect;
    const int32_t x = r.r - 16;  // inside the arrow, left of the size grip's lines
    int32_t bottom = r.b - 5;    // the arrow's dark lower edge, found from below through the face
    while (bottom > r.t && ColourAt(x, bottom) == kFace) --bottom;
    ASSERT_LT(r.b - bottom, 60);
    Press(r.r - 9, bottom);
    Frame();
    Release();
    Frame();
    EXPECT_GT(tableView.tblScroll.pos, 0);
    EXPECT_EQ(windowTable.wins[kWinTable].rect, kWide) << "not a resize";
}

// Typing a mass into the sort column keeps the row, and its field, in place;
// the table sorts again when the edit ends.
TEST_F(TableTest, EditingTheSortColumnKeepsTheRowUntilTheEditEnds) {
    for (int i = 1; i <= 30; ++i) AddBody(L"x", i);
    ClickFrame(ColumnX(kColMass), kHeaderY);
    const int32_t lightest = BodyInRow(0);
    EditCell(0, kColMass, L"9");
    for (const wchar_t* key : {L"9", L"9"}) {
        in.chars = key;
        Frame();
    }
    EXPECT_EQ(Find(lightest)->m, 999) << "every key reached the field";
    EXPECT_EQ(tableView.tblEditId, lightest);
    in.chars = L"\r";
    Frame();
    Frame();
    EXPECT_EQ(tableView.tblEditId, 0);
    EXPECT_NE(BodyInRow(0), lightest) << "sorted again: it went to the end";
}

TEST_F(TableTest, DeleteAndDuplicateActOnTheSelection) {
    ClickFrame(kDuplicateX, kButtonsY);
    ClickFrame(kDeleteX, kButtonsY);
    EXPECT_TRUE(world.bodies.empty()) << "both buttons are disabled without a selection";

    Body& b = AddBody(L"a", 8);
    b.trailCount = 5;
    const int32_t id = b.id;
    ClickFrame(ColumnX(0), RowY(0));
    ClickFrame(kDuplicateX, kButtonsY);
    ASSERT_EQ(world.bodies.size(), 2u);
    const Body& copy = world.bodies.back();
    EXPECT_EQ(lab.selId, copy.id);
    EXPECT_EQ(copy.x, Find(id)->x + 2 * Find(id)->r + 6);
    EXPECT_EQ(copy.trailCount, 0);

    ClickFrame(kDeleteX, kButtonsY);
    EXPECT_EQ(world.bodies.size(), 1u);
    EXPECT_EQ(lab.selId, 0);
    EXPECT_NE(Find(id), nullptr) << "the copy was the one selected";
}

}  // namespace
