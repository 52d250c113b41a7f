/*
 * Checks the powder grid's element table, its shared random generator, brush painting with
 * elements and tools, how PSet fills a fresh cell, and the swap rules of PMove. Every operation
 * works on the global powder state: the cell grid read through PAt and the generator state
 * powder.prs. Tests compare prs with DrawsAhead(before, n) to count how many draws a call took,
 * since later random choices depend on that order. The fixture calls ResetPowder before each test
 * so that the grid and the generator start the same way.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "powder/elements.h"
#include "powder/grid.h"
#include "powder/step.h"
#include "test_helpers.h"

namespace {

// Gives every grid test the same empty grid and generator state; PowderTable below is a plain TEST
// because it only reads the static pdef table.
class PowderGrid : public ::testing::Test {
protected:
    void SetUp() override { ResetPowder(); }
};

TEST(PowderTable, RowsAreConsistentWithTheRulesThatNameThem) {
    EXPECT_EQ(pdef[kPEmpty].state, kPsEmpty);
    EXPECT_EQ(pdef[kPEmpty].hiT, kPNever);
    EXPECT_EQ(pdef[kPEmpty].loT, -kPNever);
    const wchar_t* lastCat = L"";
    int groups = 0;
    // Starts at 1 so that the empty element's row, checked above, is left out of the per-element
    // rules.
    for (int e = 1; e < kPElements; ++e) {
        const PDef& d = pdef[e];
        SCOPED_TRACE(d.code);
        EXPECT_GE(std::strlen(d.code), 3u);
        EXPECT_LE(std::strlen(d.code), 4u);
        EXPECT_GE(d.state, kPsPowder);
        EXPECT_LE(d.state, kPsFire);
        // An hiT other than kPNever means the element turns into hiTo when hot enough, so hiTo
        // must be a real element; loT and loTo mirror this for cooling.
        if (d.hiT != kPNever) {
            EXPECT_TRUE(PIsElement(d.hiTo));
        }
        if (d.loT != -kPNever) {
            EXPECT_TRUE(PIsElement(d.loTo));
        }
        // A positive flow marks a liquid: every liquid has one and no other state does.
        EXPECT_EQ(d.flow > 0, d.state == kPsLiquid);
        // lastCat starts as an empty string so that the first category opens a group; a category
        // that came back after another one would count twice.
        if (std::wstring(d.cat) != lastCat) ++groups;
        lastCat = d.cat;
    }
    // The palette draws one header per run of equal categories.
    EXPECT_EQ(groups, 5);
    EXPECT_STREQ(pdef[kPFire].code, "FIRE");
    EXPECT_EQ(pdef[kPFire].color, 0x0010FFu);
    EXPECT_STREQ(pdef[kPSaltWater].name, L"Eau salée");
    EXPECT_STREQ(pdef[kPIce].desc, L"Glace. Fond au-dessus de 0 °C et refroidit l'eau voisine.");
}

TEST_F(PowderGrid, GeneratorIsTheSharedXorshift) {
    // Pins the starting state and the first draws; PUnit takes the low 24 bits of the next draw
    // over 2^24, so its value lies in [0, 1).
    EXPECT_EQ(powder.prs, 88172645u);
    EXPECT_EQ(PDraw(), 569791523u);
    EXPECT_EQ(PDraw(), 2235200218u);
    EXPECT_DOUBLE_EQ(PUnit(), (2806757930u & 0xFFFFFFu) / 16777216.0);
}

struct BrushCase {
    double brush;
    bool square;
    int x, y;
    int cells;
};

// Square brushes cover a (2r + 1)² block, so r = 1 gives 9 and r = 4 gives 81; a brush of 45 is
// held to 30 and gives 61².
TEST_F(PowderGrid, BrushCoverage) {
    const BrushCase cases[] = {
        // clang-format off
        {1, false, 200, 120, 5},      // a plus sign
        {2, false, 200, 120, 21},     // i² + j² <= 5
        {3, false, 200, 120, 37},
        {30, false, 200, 120, 2877},
        {1, true, 200, 120, 9},
        {4, true, 200, 120, 81},
        {2, false, 0, 0, 8},          // clipped by the corner
        {4, true, 399, 239, 25},
        {2.9, false, 200, 120, 21},   // the radius is truncated
        {0.2, false, 200, 120, 5},    // and kept within 1..30
        // clang-format on
        {45, true, 200, 120, 61 * 61},
    };
    // At (0, 0) only the quarter of the radius-2 disc with i, j ≥ 0 remains, 8 cells; at (399,
    // 239) a 5 × 5 corner of the 9 × 9 square is left.
    for (const BrushCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "brush " << c.brush << (c.square ? " square" : " round"));
        // Clearing for each case keeps the cells of the last brush out of the count.
        PwClear();
        uint32_t before = powder.prs;
        PaintDisc(c.x, c.y, kPMetal, c.brush, c.square);
        EXPECT_EQ(CountType(kPMetal), c.cells);
        // Metal is solid, so painting it takes no draws.
        EXPECT_EQ(powder.prs, before) << "a solid is placed without drawing";
    }
}

TEST_F(PowderGrid, PaintingNonSolidsFillsAboutHalfWithOneDrawPerEmptyCell) {
    uint32_t before = powder.prs;
    // Painting a non-solid takes one draw per empty cell of the 61 × 61 square and fills about 55
    // % of them.
    PaintDisc(200, 120, kPSand, 30, true);
    int sand = CountType(kPSand);
    EXPECT_EQ(powder.prs, DrawsAhead(before, 61 * 61));
    EXPECT_NEAR(sand / double(61 * 61), 0.55, 0.03);

    // Occupied cells are left alone and cost no draw.
    before = powder.prs;
    // Painting water over the same square skips the sand cells, so only 3721 − sand draws are
    // taken and the sand count is unchanged.
    PaintDisc(200, 120, kPWater, 30, true);
    EXPECT_EQ(CountType(kPSand), sand);
    EXPECT_EQ(powder.prs, DrawsAhead(before, 61 * 61 - sand));
}

// Heat adds 60 °C up to 4000, and cool takes 60 °C away down to −273; a cell already at a limit
// stays there.
TEST_F(PowderGrid, ToolsClampTemperatureAndSkipEmptyCells) {
    // clang-format off
    struct Case { float start; int tool; float expected; };
    // clang-format on
    const Case cases[] = {
        {22, kPToolHeat, 82},  {3980, kPToolHeat, 4000}, {4000, kPToolHeat, 4000},
        {100, kPToolCool, 40}, {-250, kPToolCool, -273}, {-213, kPToolCool, -273},
    };
    for (const Case& c : cases) {
        PSet(10, 10, kPMetal);
        PAt(10, 10).temp = c.start;
        PaintDisc(10, 10, c.tool, 1, false);
        EXPECT_FLOAT_EQ(PAt(10, 10).temp, c.expected) << c.start << " tool " << c.tool;
    }
    // An empty cell keeps a left-over temperature; both tools skip the cell, so the 500 stays.
    PAt(11, 10).temp = 500;  // an empty cell's left-over
    PaintDisc(11, 10, kPToolHeat, 1, false);
    PaintDisc(11, 10, kPToolCool, 1, false);
    EXPECT_EQ(PAt(11, 10).type, kPEmpty);
    EXPECT_FLOAT_EQ(PAt(11, 10).temp, 500);
}

TEST_F(PowderGrid, EraserClearsOnlyTheType) {
    PSet(50, 50, kPFire);
    // The eraser resets the type alone: the life and the fire's 700 °C stay in the cell.
    uint8_t life = PAt(50, 50).life;
    PaintDisc(50, 50, kPToolErase, 1, false);
    EXPECT_EQ(PAt(50, 50).type, kPEmpty);
    EXPECT_EQ(PAt(50, 50).life, life);
    EXPECT_FLOAT_EQ(PAt(50, 50).temp, 700);
}

TEST_F(PowderGrid, UnknownBrushCodesChangeNothing) {
    uint32_t before = powder.prs;
    // None of these codes is an element or a tool, so no cell changes and no draw is taken.
    for (int what : {0, 30, 99, 103, -1, 255}) PaintDisc(100, 100, what, 5, false);
    EXPECT_EQ(CountType(kPEmpty), kPCells);
    EXPECT_EQ(powder.prs, before);
}

TEST_F(PowderGrid, FreshCellsCarryTheirElementsLifeAndTemperature) {
    for (int e = 1; e < kPElements; ++e) {
        // Fills the cell with non-default values so that the checks show which fields PSet
        // overwrites.
        PAt(5, 5) = {0, 77, 9, 2, 1234};
        uint32_t before = powder.prs;
        PSet(5, 5, e);
        const PCell& c = PAt(5, 5);
        SCOPED_TRACE(pdef[e].code);
        EXPECT_EQ(c.type, e);
        EXPECT_EQ(c.aux, 0);
        EXPECT_EQ(c.mark, 0);
        EXPECT_FLOAT_EQ(c.temp, float(pdef[e].temp));
        // Only fire and smoke take one draw for a random life; every other element gets life 0
        // without a draw.
        bool lives = e == kPFire || e == kPSmoke;
        EXPECT_EQ(powder.prs, DrawsAhead(before, lives ? 1 : 0));
        if (!lives) {
            EXPECT_EQ(c.life, 0);
        }
    }
    // Over 2000 tries, the draws reach both ends of each range: 20 to 49 for fire and 120 to 219
    // for smoke.
    int fireMin = 255, fireMax = 0, smokeMin = 255, smokeMax = 0;
    for (int i = 0; i < 2000; ++i) {
        PSet(5, 5, kPFire);
        fireMin = std::min<int>(fireMin, PAt(5, 5).life);
        fireMax = std::max<int>(fireMax, PAt(5, 5).life);
        PSet(5, 5, kPSmoke);
        smokeMin = std::min<int>(smokeMin, PAt(5, 5).life);
        smokeMax = std::max<int>(smokeMax, PAt(5, 5).life);
    }
    EXPECT_EQ(fireMin, 20);
    EXPECT_EQ(fireMax, 49);
    EXPECT_EQ(smokeMin, 120);
    EXPECT_EQ(smokeMax, 219);
}

// moves tells whether PMove should swap the two cells.
struct MoveCase {
    const char* what;
    int src, dst, dx, dy;
    bool moves;
};

// The cases pair a source with a target so that each rule is seen both to allow and to refuse a
// swap: relative weight decides moves down and up, solids and powders refuse every liquid, and no
// swap goes sideways except between different gases.
TEST_F(PowderGrid, MoveFollowsWeightAndLift) {
    const MoveCase cases[] = {
        {"sand sinks into water", kPSand, kPWater, 0, 1, true},
        {"sand sinks diagonally", kPSand, kPWater, 1, 1, true},
        {"sand does not sink into heavier mercury", kPSand, kPMercury, 0, 1, false},
        {"sand does not swap sideways", kPSand, kPWater, 1, 0, false},
        {"sand does not rise", kPSand, kPWater, 0, -1, false},
        {"water sinks into oil", kPWater, kPOil, 0, 1, true},
        {"oil floats on water", kPOil, kPWater, 0, 1, false},
        {"water falls through steam", kPWater, kPSteam, 0, 1, true},
        {"sand falls through fire", kPSand, kPFire, 0, 1, true},
        {"nothing enters a solid", kPSand, kPWood, 0, 1, false},
        {"liquids do not enter solids", kPMercury, kPMetal, 0, 1, false},
        {"liquids do not enter powders", kPMercury, kPSand, 0, 1, false},
        {"steam does not rise into smoke", kPSteam, kPSmoke, 0, -1, false},
        {"smoke rises into steam", kPSmoke, kPSteam, 0, -1, true},
        {"CO2 sinks into steam", kPCO2, kPSteam, 0, 1, true},
        {"steam does not sink into CO2", kPSteam, kPCO2, 0, 1, false},
        {"fire rises through smoke", kPFire, kPSmoke, 1, -1, true},
        {"fire does not enter fire", kPFire, kPFire, 0, -1, false},
        {"gas does not enter a liquid", kPSmoke, kPWater, 0, -1, false},
        {"same gas never swaps sideways", kPSteam, kPSteam, 1, 0, false},
        {"solids never displace", kPMetal, kPWater, 0, 1, false},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        PwClear();
        PSet(100, 100, c.src);
        PSet(100 + c.dx, 100 + c.dy, c.dst);
        uint32_t before = powder.prs;
        // The last argument is the mark PMove writes on both cells after a swap, checked as 2
        // below.
        EXPECT_EQ(PMove(100, 100, c.dx, c.dy, 2), c.moves);
        EXPECT_EQ(powder.prs, before) << "only a sideways move between different gases draws";
        const PCell& s = PAt(100, 100);
        const PCell& d = PAt(100 + c.dx, 100 + c.dy);
        EXPECT_EQ(d.type, c.moves ? c.src : c.dst);
        EXPECT_EQ(s.type, c.moves ? c.dst : c.src);
        if (c.moves) {
            EXPECT_EQ(s.mark, 2);
            EXPECT_EQ(d.mark, 2);
        }
    }
}

TEST_F(PowderGrid, MoveIntoEmptyCarriesTheCellAndStopsAtTheEdge) {
    // From the bottom-left cell, moves to the left or downward leave the grid and fail, while the
    // diagonal move up and to the right lands in an empty cell.
    PSet(0, 239, kPFire);
    PAt(0, 239).temp = 555;
    EXPECT_FALSE(PMove(0, 239, -1, 0, 1));
    EXPECT_FALSE(PMove(0, 239, 0, 1, 1));
    uint8_t life = PAt(0, 239).life;
    EXPECT_TRUE(PMove(0, 239, 1, -1, 1));
    const PCell& moved = PAt(1, 238);
    EXPECT_EQ(moved.type, kPFire);
    EXPECT_EQ(moved.life, life);
    // A move into an empty cell carries life and temperature with it, and both the old and the new
    // cell take the mark.
    EXPECT_FLOAT_EQ(moved.temp, 555);
    EXPECT_EQ(moved.mark, 1);
    EXPECT_EQ(PAt(0, 239).type, kPEmpty);
    EXPECT_EQ(PAt(0, 239).mark, 1);
}

TEST_F(PowderGrid, DifferentGasesMixSidewaysOneTimeInFour) {
    int moved = 0;
    const int trials = 4000;
    for (int i = 0; i < trials; ++i) {
        // Setting smoke takes one draw for its life, so next is computed after both PSets and
        // stands for the single draw PMove makes.
        PSet(10, 10, kPSmoke);
        PSet(11, 10, kPSteam);
        uint32_t next = DrawsAhead(powder.prs, 1);
        bool ok = PMove(10, 10, 1, 0, 1);
        // The sideways swap between different gases happens when the low two bits of that draw are
        // zero, one draw in four.
        EXPECT_EQ(ok, (next & 3) == 0);
        EXPECT_EQ(powder.prs, next);
        moved += ok;
    }
    EXPECT_NEAR(moved / double(trials), 0.25, 0.03);
}

}  // namespace
