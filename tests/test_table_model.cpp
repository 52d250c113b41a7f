/*
 * Checks the body table's model functions against the global world, lab and tableView state. It
 * covers sort order by column, each column's value and cell text, header clicks, finding the
 * column from an x offset, which columns can be edited, how edits are clamped, and duplicating,
 * deleting and summarising bodies. SetUp calls ResetProgram, so every test starts from the reset
 * globals. Bodies are added in world order with ids counted from world.nextId.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "app/reset.h"
#include "physics/world.h"
#include "session/state.h"
#include "tools/table_model.h"

namespace {

class TableModel : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    // Ids come from world.nextId, so after the reset the first body added gets id 1. The name must
    // fit in Body::name together with its terminator.
    Body& Add(const wchar_t* name, double m, double x = 0) {
        Body b;
        b.id = world.nextId++;
        b.m = m;
        b.x = x;
        std::wcscpy(b.name, name);
        world.bodies.push_back(b);
        return world.bodies.back();
    }
    std::vector<int32_t> Order(int col, bool asc) {
        std::vector<int32_t> ids;
        // TSortedOrder yields indexes into world.bodies; mapping them to ids keeps the
        // expectations independent of positions.
        for (int32_t i : TSortedOrder(world.bodies, col, asc)) ids.push_back(world.bodies[i].id);
        return ids;
    }
};

using Ids = std::vector<int32_t>;

TEST_F(TableModel, EqualValuesKeepWorldOrderInBothDirections) {
    Add(L"a", 5);
    Add(L"b", 2);
    Add(L"c", 5);
    Add(L"d", 2);
    Add(L"e", 9);
    // Masses 5, 2, 5, 2, 9: ascending gives ids 2, 4, then 1, 3, then 5. Descending keeps ties in
    // world order as well, so it is not the reverse of ascending.
    EXPECT_EQ(Order(2, true), (Ids{2, 4, 1, 3, 5}));
    EXPECT_EQ(Order(2, false), (Ids{5, 1, 3, 2, 4}));
}

TEST_F(TableModel, NamesSortByCodeUnitWithEmptyNamesFirst) {
    Add(L"terre", 1);
    Add(L"Terre", 1);
    Add(L"", 1);
    Add(L"Éris", 1);
    Add(L"Mars", 1);
    Add(L"", 1);
    // By code unit "" < "Mars" < "Terre" < "terre" < "Éris", since É lies above every ASCII
    // letter. Empty names keep world order, 3 before 6, in both directions.
    EXPECT_EQ(Order(1, true), (Ids{3, 6, 5, 2, 1, 4}));
    EXPECT_EQ(Order(1, false), (Ids{4, 1, 2, 5, 3, 6}));
}

TEST_F(TableModel, ColumnsGiveTheirValuesAndTexts) {
    Body& b = Add(L"", 8, 1234567);
    b.r = 4;
    b.vx = 3;
    b.vy = -4;
    b.q = -2.5;
    // Kinetic energy is 0.5 × 8 × (3² + (-4)²) = 100, which columns 1, 10 and 11 all return.
    EXPECT_EQ(TVal(0, b), 1);
    EXPECT_EQ(TVal(10, b), 100);
    EXPECT_EQ(TVal(1, b), 100) << "the name column reads the kinetic energy";
    EXPECT_EQ(TVal(11, b), 100);
    EXPECT_NEAR(TVal(4, b), 1.41, 1e-12);
    const std::pair<int, const wchar_t*> texts[] = {
        {0, L"1"},          {1, L"-"}, {2, L"8"}, {3, L"4"},  {4, L"1.41"},       {5, L"-2.5"},
        {6, L"1.2346e+06"}, {7, L"0"}, {8, L"3"}, {9, L"-4"}, {10, L"1.000e+02"},
    };
    // Column 1 shows "-" for an empty name. Column 6 prints 1234567 with five significant digits,
    // and column 10 prints the energy in exponent form with three decimals.
    for (auto [col, text] : texts) EXPECT_EQ(TCell(col, b), text) << col;
}

TEST_F(TableModel, HeaderClicksSortThenFlipDirection) {
    // The initial sort is column 0 ascending, marked by " ^"; a column that is not sorted shows
    // its bare label.
    EXPECT_EQ(TColLabel(0), L"N° ^");
    EXPECT_EQ(TColLabel(2), L"Masse");
    TClickHeader(2);
    EXPECT_EQ(tableView.tblSort, 2);
    EXPECT_TRUE(tableView.tblAsc);
    EXPECT_EQ(TColLabel(2), L"Masse ^");
    TClickHeader(2);
    EXPECT_FALSE(tableView.tblAsc);
    EXPECT_EQ(TColLabel(2), L"Masse v");
    // A click on a different column starts it ascending again.
    TClickHeader(10);
    EXPECT_EQ(tableView.tblSort, 10);
    EXPECT_TRUE(tableView.tblAsc);
}

TEST_F(TableModel, ColumnUnderTheMouseFollowsTheWidths) {
    const std::pair<int32_t, int> cases[] = {
        {-1, -1}, {0, 0}, {35, 0}, {36, 1}, {143, 1}, {144, 2}, {659, 9}, {660, 10}, {749, 10}, {750, -1},
    };
    // Column 0 spans offsets 0 to 35, column 1 spans 36 to 143 and column 10 spans 660 to 749.
    // Negative offsets and offsets of 750 or more give -1.
    for (auto [dx, col] : cases) EXPECT_EQ(TColumnAt(dx), col) << dx;
}

TEST_F(TableModel, DoubleClickEditsOnlyTheEditableColumns) {
    for (int col = 0; col < kTableCols; ++col) {
        bool expected = col != 0 && col != 4 && col != 10;
        EXPECT_EQ(TEditable(col), expected) << col;
    }
    Body& b = Add(L"x", 1.0 / 3);
    TBeginEdit(b, 2);
    EXPECT_EQ(tableView.tblEditId, b.id);
    EXPECT_EQ(tableView.tblEditCol, 2);
    EXPECT_TRUE(tableView.tblWantFocus);
    // The edit buffer starts with the value at six significant digits, so 1/3 becomes "0.333333".
    EXPECT_EQ(std::wstring(tableView.tblBuf), L"0.333333");
}

TEST_F(TableModel, EditsAreClampedAndRestartTheEnergyReference) {
    Body& b = Add(L"x", 1);
    lab.stats.refCount = 4;
    TApplyEdit(b, 3, 0.1);
    // A radius of 0.1 is raised to 0.3, and the size is marked as manual.
    EXPECT_EQ(b.r, 0.3);
    EXPECT_TRUE(b.manualSize);
    EXPECT_EQ(lab.stats.refCount, -1);

    b.manualSize = false;
    TApplyEdit(b, 2, 0);
    EXPECT_EQ(b.m, 0.001);
    // With manualSize cleared, editing the mass also changes the radius.
    EXPECT_EQ(b.r, 1.5);
    TApplyEdit(b, 5, 5000);
    EXPECT_EQ(b.q, 1000);
    TApplyEdit(b, 6, -1e7);
    TApplyEdit(b, 9, 1e7);
    EXPECT_EQ(b.x, -1e7) << "positions and velocities are stored as typed";
    EXPECT_EQ(b.vy, 1e7);
}

TEST_F(TableModel, DuplicatePlacesTheCopyJustClearAndSelectsIt) {
    Body& b = Add(L"Lune", 3, 100);
    b.r = 10;
    b.trailCount = 50;
    b.trailHead = 50;
    lab.selId = b.id;
    world.nextId = 40;
    lab.stats.refCount = 1;
    EXPECT_EQ(TDuplicateSelected(), 40);
    ASSERT_EQ(world.bodies.size(), 2u);
    const Body& copy = world.bodies[1];
    EXPECT_EQ(copy.id, 40);
    EXPECT_EQ(world.nextId, 41);
    // The copy sits 26 units right of the original, which is at x 100 with radius 10. The copy
    // takes the id that nextId held.
    EXPECT_EQ(copy.x, 126);
    EXPECT_EQ(copy.trailCount, 0);
    EXPECT_EQ(std::wstring(copy.name), L"Lune");
    EXPECT_EQ(lab.selId, 40);
    EXPECT_EQ(lab.stats.refCount, -1);
}

TEST_F(TableModel, DuplicateStopsAtTheBodyLimit) {
    const Body b = Add(L"Lune", 3, 100);
    lab.selId = b.id;
    // Fills the world up to one below kMaxBodies with copies of the same body. The first duplicate
    // then reaches the limit, and the second is refused with the limit message.
    world.bodies.resize(kMaxBodies - 1, b);
    EXPECT_NE(TDuplicateSelected(), 0);
    EXPECT_EQ(world.bodies.size(), size_t(kMaxBodies));
    EXPECT_EQ(TDuplicateSelected(), 0);
    EXPECT_EQ(world.bodies.size(), size_t(kMaxBodies));
    EXPECT_EQ(lab.hudMsg, BodyLimitText());
}

TEST_F(TableModel, DeleteRemovesTheSelectionAndEndsTheEdit) {
    Add(L"a", 1);
    Body& b = Add(L"b", 1);
    lab.selId = b.id;
    tableView.tblEditId = b.id;
    TDeleteSelected();
    ASSERT_EQ(world.bodies.size(), 1u);
    EXPECT_EQ(world.bodies[0].id, 1);
    EXPECT_EQ(lab.selId, 0);
    // Deleting the body under edit also ends the edit.
    EXPECT_EQ(tableView.tblEditId, 0);

    EXPECT_EQ(TDuplicateSelected(), 0) << "nothing selected: nothing copied";
    EXPECT_EQ(world.bodies.size(), 1u);
}

TEST_F(TableModel, SummaryCountsBodiesAndTotalMass) {
    const std::wstring tail = L"   -   double-clic sur une cellule pour la modifier";
    EXPECT_EQ(TSummary(world.bodies), L"0 corps   masse totale = 0" + tail);
    Add(L"a", 1.5);
    Add(L"b", 2);
    EXPECT_EQ(TSummary(world.bodies), L"2 corps   masse totale = 3.5" + tail);
}

}  // namespace
