// How cells look: the heat ramp, the material colours with grain, glow and
// flicker, and what the board puts on the screen in either view.
#include "test_powder_window_fixture.h"

#include <algorithm>

#include "powder/elements.h"
#include "sandbox/powder_colors.h"
#include "test_helpers.h"

namespace {

// Rgb keeps red in the low byte, green in the next and blue at bit 16, and these three read them
// back.
int Red(uint32_t c) { return int(c & 0xFF); }
int Green(uint32_t c) { return int((c >> 8) & 0xFF); }
int Blue(uint32_t c) { return int((c >> 16) & 0xFF); }

// All other fields of the cell are zero.
PCell Cell(int type, float temp, int life = 0) {
    PCell c{};
    c.type = uint8_t(type);
    c.temp = temp;
    c.life = uint8_t(life);
    return c;
}

struct HeatCase {
    double temp;
    uint32_t colour;
};
// Temperatures at or below -60 get the coldest stop and at or above 3000 white; between stops the
// colour is linear, so -30 lies halfway from the -60 stop to the 0 stop.
const HeatCase kHeatCases[] = {
    {-273, Rgb(40, 60, 255)},   {-60, Rgb(40, 60, 255)},    {-30, Rgb(50, 100, 255)},  {0, Rgb(60, 140, 255)},
    {62.5, Rgb(135, 215, 85)},  {100, Rgb(240, 240, 60)},   {1100, Rgb(255, 140, 90)}, {2250, Rgb(255, 237, 207)},
    {3000, Rgb(255, 255, 255)}, {4000, Rgb(255, 255, 255)},
};

TEST(PowderHeatColor, FollowsTheRampBetweenItsStops) {
    for (const HeatCase& c : kHeatCases) EXPECT_EQ(PHeatColor(c.temp), c.colour) << c.temp;
}

TEST(PowderCellColor, FireCoolsFromYellowToRedAsItsLifeRunsOut) {
    const struct {
        int life;
        uint32_t colour;
    } cases[] = {{0, Rgb(255, 40, 10)}, {9, Rgb(255, 78, 13)}, {45, Rgb(255, 230, 100)}, {200, Rgb(255, 230, 100)}};
    for (const auto& c : cases) {
        PFlicker f{1};
        EXPECT_EQ(PCellColor(Cell(kPFire, 900, c.life), 3, 4, f), c.colour) << c.life;
        EXPECT_FALSE(f.drew);
    }
}

TEST(PowderCellColor, GasesAreDimmedWithoutGrain) {
    PFlicker f{1};
    // Every x gives the same colour, so gases get no grain; smoke's colour rises with its life, 44
    // grey at 20 and 112 at 200.
    for (int x = 0; x < 50; ++x) EXPECT_EQ(PCellColor(Cell(kPCO2, 22), x, 7, f), Rgb(95, 95, 95)) << x;
    EXPECT_EQ(PCellColor(Cell(kPSmoke, 80, 20), 0, 0, f), Rgb(44, 44, 44));
    EXPECT_EQ(PCellColor(Cell(kPSmoke, 80, 200), 0, 0, f), Rgb(112, 112, 112)) << "a fresh smoke at full strength";
    EXPECT_FALSE(f.drew);
}

TEST(PowderCellColor, PowdersShowAFixedGrainAndGlowWhenHot) {
    const uint32_t sand = pdef[kPSand].color;
    PFlicker f{1};
    bool varies = false;
    // The grain depends only on the cell's position, stays within 8 of sand's own colour and
    // changes from column to column.
    for (int x = 0; x < 64; ++x) {
        const uint32_t c = PCellColor(Cell(kPSand, 22), x, 9, f);
        EXPECT_EQ(c, PCellColor(Cell(kPSand, 22), x, 9, f)) << "fixed per cell";
        EXPECT_NEAR(Green(c), Green(sand), 8);
        EXPECT_EQ(Green(c) - Blue(c), Green(sand) - Blue(sand)) << "one speckle for all channels";
        varies = varies || c != PCellColor(Cell(kPSand, 22), 0, 9, f);
    }
    EXPECT_TRUE(varies);
    // At 1250 °C the glow is at its strongest: 80 % of the way to (255, 130, 30).
    for (int x = 0; x < 16; ++x) {
        const uint32_t hot = PCellColor(Cell(kPSand, 1250), x, 3, f);
        const int speckle = Green(hot) - 145;
        EXPECT_NEAR(speckle, 0, 8);
        EXPECT_EQ(Blue(hot), 52 + speckle);
        EXPECT_EQ(Red(hot), std::min(255 + speckle, 255));
    }
    EXPECT_FALSE(f.drew);
}

TEST(PowderCellColor, LavaAndWaterFlickerFromTheirOwnDraw) {
    // Lava takes the first draw and water the second; the low 5 bits less 12 (from -12 to 19)
    // shift all of lava's channels, and the low 4 bits less 6 shift all of water's.
    const uint32_t seed = 2463534242u;
    PFlicker f{seed};
    const uint32_t lava = PCellColor(Cell(kPLava, 1300), 5, 5, f);
    const int n = int(DrawsAhead(seed, 1) & 31) - 12;
    EXPECT_EQ(lava, Rgb(224 + n, 80 + n + 20, 16 + n));
    const uint32_t water = PCellColor(Cell(kPWater, 20), 5, 5, f);
    const int m = int(DrawsAhead(seed, 2) & 15) - 6;
    EXPECT_EQ(water, Rgb(32 + m, 48 + m, 208 + m));
    EXPECT_TRUE(f.drew);
    EXPECT_EQ(f.rng, DrawsAhead(seed, 2));
}

// --- on the board ---

TEST_F(PowderWindow, HeatViewPaintsEachCellItsTemperatureColour) {
    for (size_t i = 0; i < std::size(kHeatCases); ++i) {
        // Metal cells two columns apart leave an empty cell between each pair, read below as the
        // gap.
        PSet(10 + 2 * int(i), 10, kPMetal);
        PAt(10 + 2 * int(i), 10).temp = float(kHeatCases[i].temp);
    }
    powderWindow.pHeatView = true;
    Frame();
    for (size_t i = 0; i < std::size(kHeatCases); ++i) {
        const Pt p = CellPoint(10 + 2 * int(i), 10);
        EXPECT_EQ(ColourAt(p.x, p.y), kHeatCases[i].colour) << kHeatCases[i].temp;
        // At scale 2 the centre point is one pixel right of and below the block's top-left, so the
        // pixel up and left of it is still the same cell.
        EXPECT_EQ(ColourAt(p.x - 1, p.y - 1), kHeatCases[i].colour) << "the whole 2 x 2 block";
    }
    const Pt gap = CellPoint(11, 10);
    EXPECT_EQ(ColourAt(gap.x, gap.y), kBlack) << "empty cells stay black";

    powderWindow.pHeatView = false;
    Frame();
    const Pt p = CellPoint(10 + 2 * 3, 10);  // 0 °C metal, back to its own colour
    EXPECT_NEAR(Blue(ColourAt(p.x, p.y)), Blue(pdef[kPMetal].color), 8);
}

TEST_F(PowderWindow, FlickerAdvancesTheGeneratorOncePerLavaOrWaterCell) {
    const struct {
        int types[3];
        bool heatView;
        int draws;
    } cases[] = {
        {{kPLava, kPLava, kPLava}, false, 3},
        {{kPWater, kPSaltWater, kPSand}, false, 2},
        {{kPSand, kPMetal, kPCO2}, false, 0},
        {{kPLava, kPWater, kPWater}, true, 0},
    };
    for (const auto& c : cases) {
        PwClear();
        for (int i = 0; i < 3; ++i) {
            PSet(50 + i, 50, c.types[i]);
            PAt(50 + i, 50).temp = float(pdef[c.types[i]].temp);
        }
        powderWindow.pHeatView = c.heatView;
        // The fixture leaves the sandbox paused, so the frame does not step the simulation and
        // every draw it takes comes from drawing cells: one per lava, water or salt water cell,
        // none in heat view.
        const uint32_t seed = powder.prs;
        Frame();
        EXPECT_EQ(powder.prs, DrawsAhead(seed, c.draws)) << c.types[0] << " " << c.heatView;
    }
}

}  // namespace
