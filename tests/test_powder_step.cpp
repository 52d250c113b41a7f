/*
 * Drives PwStep, the update that advances the global powder grid by one frame, and checks its
 * rules one by one: heat conduction and relaxation, falling grains and sliding liquids, phase
 * changes at set temperatures, burning, and explosions queued in powder.pBooms and resolved within
 * a step. Helpers place cells at given temperatures, fill discs without draws, find a lone cell
 * and hash the whole grid together with the generator state. Since every random choice draws from
 * powder.prs in a fixed order, the last tests pin the exact evolution after a set number of steps.
 * Each test starts from ResetPowder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "powder/elements.h"
#include "powder/grid.h"
#include "powder/step.h"
#include "test_helpers.h"

namespace {

class PowderStep : public ::testing::Test {
protected:
    void SetUp() override { ResetPowder(); }
};

// PSet gives the element its own starting temperature, so the wanted one is written afterwards.
void Place(int x, int y, int type, float temp) {
    PSet(x, y, type);
    PAt(x, y).temp = temp;
}

// Position of the one non-empty cell of the grid.
bool FindOnly(int& x, int& y) {
    int found = 0;
    for (int i = 0; i < kPCells; ++i) {
        if (powder.pg[i].type == kPEmpty) continue;
        x = i % kPW;
        y = i / kPW;
        ++found;
    }
    return found == 1;
}

void Steps(int n) {
    for (int i = 0; i < n; ++i) PwStep();
}

// Fills with `type` every cell within `r` of (cx, cy).
void FillDisc(int cx, int cy, int r, int type) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if (PInside(x, y) && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) PSet(x, y, type);
}

// Even an empty grid takes one draw per row, kPH in all, and advances pFrame by one.
TEST_F(PowderStep, EmptyGridOnlyAdvancesTheCounterAndOneDrawPerRow) {
    PwStep();
    EXPECT_EQ(powder.pFrame, 1);
    EXPECT_EQ(powder.prs, DrawsAhead(kPSeed, kPH));
    EXPECT_EQ(CountType(kPEmpty), kPCells);
    EXPECT_TRUE(powder.pBooms.empty());
}

// Heat moves only on every second step, so after the first step nothing has changed.
TEST_F(PowderStep, HeatFlowsOnEvenStepsOnlyAndRelaxesOpenCells) {
    Place(100, 100, kPMetal, 0);
    Place(101, 100, kPMetal, 100);
    Place(300, 100, kPMetal, 0);
    Place(300, 101, kPMetal, 100);
    Place(50, 50, kPDiamond, 4100);  // hotter than a cell may be, as a thrown cell can be
    PwStep();
    EXPECT_FLOAT_EQ(PAt(100, 100).temp, 0);
    EXPECT_FLOAT_EQ(PAt(101, 100).temp, 100);
    EXPECT_FLOAT_EQ(PAt(50, 50).temp, 4100);
    PwStep();
    // A fifth of the difference crosses between perfect conductors, then each
    // cell, with three open sides, moves 1.8 % of the way towards 22 °C.
    const float expectedCold = 20 + (22 - 20) * 0.018f, expectedHot = 80 + (22 - 80) * 0.018f;
    // The pair starts 100 apart, so a fifth of that, 20, crosses and gives 20 and 80; then 20 +
    // 2·0.018 = 20.036 and 80 − 58·0.018 = 78.956.
    EXPECT_NEAR(PAt(100, 100).temp, expectedCold, 1e-4);
    EXPECT_NEAR(PAt(101, 100).temp, expectedHot, 1e-4);
    // The vertical pair ends the same way, so conduction does not depend on direction.
    EXPECT_NEAR(PAt(300, 100).temp, expectedCold, 1e-4);
    EXPECT_NEAR(PAt(300, 101).temp, expectedHot, 1e-4);
    // The diamond above the limit is held to 4000 on the conducting step only.
    EXPECT_FLOAT_EQ(PAt(50, 50).temp, 4000);
}

TEST_F(PowderStep, EnclosedCellsKeepTheirHeatAndExchangesConserveIt) {
    // A brick disc of radius 10 buries the hot centre, so the cells it warms in one conducting
    // step have no open side to lose heat through.
    FillDisc(200, 120, 10, kPBrick);
    Place(200, 120, kPBrick, 900);
    auto total = [] {
        double sum = 0;
        for (const PCell& c : powder.pg) sum += c.type == kPEmpty ? 0 : c.temp;
        return sum;
    };
    double before = total();
    Steps(2);
    double after = total();
    EXPECT_LT(PAt(200, 120).temp, 900);
    EXPECT_GT(PAt(201, 120).temp, 22);
    // Heat only moves between cells here, so the summed temperature of the occupied cells stays
    // within 0.01.
    EXPECT_NEAR(after, before, 0.01);
}

struct GrainCase {
    const char* what;
    std::vector<std::pair<int, int>> metal;  // obstacles
    std::vector<std::pair<int, int>> sand;   // grains; the last one is watched
    int steps;
    int ex, ey;  // where the watched grain ends; ex = 999: the side drawn
};

TEST_F(PowderStep, GrainsFallAndSlide) {
    const GrainCase cases[] = {
        {"falls one cell per step", {}, {{200, 100}}, 5, 200, 105},
        {"rests on the floor", {}, {{200, 239}}, 3, 200, 239},
        {"rests on a flat solid", {{199, 150}, {200, 150}, {201, 150}}, {{200, 149}}, 3, 200, 149},
        {"slides right when left is blocked", {{199, 239}}, {{200, 239}, {200, 238}}, 1, 201, 239},
        {"slides left when right is blocked", {{201, 239}}, {{200, 239}, {200, 238}}, 1, 199, 239},
        {"slides to the side drawn", {}, {{200, 239}, {200, 238}}, 1, 999, 239},
    };
    for (const GrainCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetPowder();
        // Metal obstacles go in first and the grains after them, so the last grain listed is the
        // one the case watches.
        for (auto [x, y] : c.metal) PSet(x, y, kPMetal);
        for (auto [x, y] : c.sand) PSet(x, y, kPSand);
        // Draws: row 239, the bottom grain's side, row 238, the top grain's side.
        int drawn = (DrawsAhead(powder.prs, 4) & 1) ? 201 : 199;
        Steps(c.steps);
        // ex = 999 stands for the side the fourth draw chose: an odd draw sends the grain right to
        // 201, an even one left to 199.
        int ex = c.ex == 999 ? drawn : c.ex;
        EXPECT_EQ(PAt(ex, c.ey).type, kPSand);
        // The grain count must be unchanged, so no grain is lost or created on the way.
        EXPECT_EQ(CountType(kPSand), int(c.sand.size()));
    }
}

TEST_F(PowderStep, BlockedLiquidsSlideUpToTheirFlow) {
    const int cases[][2] = {
        {kPWater, 4}, {kPSaltWater, 4}, {kPAcid, 4}, {kPMercury, 4}, {kPOil, 3}, {kPNitro, 3}, {kPLava, 2},
    };
    // Alone on the floor, a liquid slides sideways exactly its flow in one step and stays on row
    // 239.
    for (auto [type, flow] : cases) {
        SCOPED_TRACE(pdef[type].code);
        ResetPowder();
        PSet(200, 239, type);
        PwStep();
        int x = -1, y = -1;
        ASSERT_TRUE(FindOnly(x, y));
        EXPECT_EQ(y, 239);
        EXPECT_EQ(std::abs(x - 200), flow);
    }
    // A slide stops at the first occupied cell, whichever side was drawn.
    ResetPowder();
    // The metal at 198 and the oil at 202 leave one empty cell on each side, so the water moves at
    // most one cell whichever way it was drawn.
    PSet(198, 239, kPMetal);
    PSet(202, 239, kPOil);
    PSet(200, 239, kPWater);
    PwStep();
    EXPECT_TRUE(PAt(199, 239).type == kPWater || PAt(201, 239).type == kPWater);
    EXPECT_EQ(CountType(kPWater), 1);
}

struct PhaseCase {
    int from;
    float temp;
    int to;
    float expectTemp;  // NaN: not checked
};

TEST_F(PowderStep, PhaseChangesAtTheThresholds) {
    // NaN marks a temperature that is not checked; it is tested with isnan, since NaN never
    // compares equal.
    const float any = NAN;
    // Each pair probes a threshold from both sides: water turns to steam at 100 but not at 99.9,
    // salt water holds at 0 and freezes at −21, and steam condenses at 98 but not at 98.5. Some
    // changes set a new temperature: thermite becomes lava at 2500 °C, and stone at 710 becomes
    // lava at 1300, while stone at 1500 keeps 1500.
    const PhaseCase cases[] = {
        {kPWater, 100, kPSteam, 100},    {kPWater, 99.9f, kPWater, any},
        {kPWater, 0, kPIce, 0},          {kPSaltWater, 0, kPSaltWater, any},
        {kPSaltWater, -21, kPIce, -21},  {kPSteam, 98, kPWater, 98},
        {kPSteam, 98.5f, kPSteam, any},  {kPIce, 0, kPWater, 0},
        {kPIce, -0.5f, kPIce, any},      {kPSnow, 0, kPWater, 0},
        {kPThermite, 500, kPLava, 2500}, {kPThermite, 499, kPThermite, any},
        {kPStone, 710, kPLava, 1300},    {kPStone, 1500, kPLava, 1500},
        {kPMetal, 1000, kPLava, 1300},   {kPSand, 1700, kPLava, 1700},
        {kPLava, 700, kPStone, 700},     {kPOil, 60, kPGas, 60},
        {kPGas, 300, kPFire, 500},       {kPWood, 600, kPFire, 600},
        {kPPlant, 3000, kPFire, 3000},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << pdef[c.from].code << " at " << c.temp);
        ResetPowder();
        Place(200, 100, c.from, c.temp);
        PwStep();  // the first step conducts no heat
        int x = -1, y = -1;
        ASSERT_TRUE(FindOnly(x, y));
        const PCell& q = PAt(x, y);
        EXPECT_EQ(q.type, c.to);
        if (!std::isnan(c.expectTemp)) {
            EXPECT_FLOAT_EQ(q.temp, c.expectTemp);
        }
        if (c.to == kPFire) {
            EXPECT_GE(q.life, 20);
            EXPECT_LE(q.life, 49);
        }
        // None of these changes queues a blast.
        EXPECT_TRUE(powder.pBooms.empty());
    }
}

TEST_F(PowderStep, TransformKeepsTheMarkAndExplosivesQueueTheirBlast) {
    Place(10, 10, kPGunpowder, 22);
    Place(20, 20, kPNitro, 22);
    PAt(10, 10).mark = 2;
    // Turning explosives into fire queues one blast each, in call order, with the element's own
    // radius and position.
    PwTransform(10, 10, kPFire);
    PwTransform(20, 20, kPFire);
    ASSERT_EQ(powder.pBooms.size(), 2u);
    EXPECT_EQ(powder.pBooms[0].radius, kGunpowderBlast);
    EXPECT_EQ(powder.pBooms[1].radius, kNitroBlast);
    EXPECT_EQ(powder.pBooms[1].x, 20);
    // The mark set before the transform survives it, and the new fire from the gunpowder is at 500
    // °C.
    EXPECT_EQ(PAt(10, 10).mark, 2);
    EXPECT_FLOAT_EQ(PAt(10, 10).temp, 500);
    PwTransform(10, 10, kPEmpty);
    EXPECT_EQ(PAt(10, 10).type, kPEmpty);
}

TEST_F(PowderStep, IgniteGivesEachFuelItsFlame) {
    struct Case {
        // lo and hi are the expected life range of the flame, and draws is the number of draws
        // PwIgnite takes.
        int type, lo, hi, draws;
    };
    const Case cases[] = {
        {kPBrokenCoal, 120, 179, 2}, {kPOil, 40, 69, 2},    {kPPlant, 40, 69, 2}, {kPGas, 8, 15, 2},
        {kPWood, 70, 119, 2},        {kPCoal, 200, 249, 2}, {kPDust, 25, 54, 1},  {kPSand, 25, 54, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(pdef[c.type].code);
        int lo = 255, hi = 0;
        // Resetting the cell and its mark each time lets 500 ignitions reach both ends of the life
        // range.
        for (int i = 0; i < 500; ++i) {
            PSet(30, 30, c.type);
            PAt(30, 30).mark = 1;
            uint32_t before = powder.prs;
            PwIgnite(30, 30);
            const PCell& q = PAt(30, 30);
            ASSERT_EQ(q.type, kPFire);
            // Dust and sand take one draw and the other fuels two.
            ASSERT_EQ(powder.prs, DrawsAhead(before, c.draws));
            ASSERT_FLOAT_EQ(q.temp, 700);
            ASSERT_EQ(q.mark, 1);
            lo = std::min<int>(lo, q.life);
            hi = std::max<int>(hi, q.life);
        }
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
    // Explosives ignite without a draw, with a fixed life of 15, 800 °C and one blast queued with
    // their radius.
    for (int type : {kPGunpowder, kPNitro}) {
        powder.pBooms.clear();
        PSet(30, 30, type);
        uint32_t before = powder.prs;
        PwIgnite(30, 30);
        EXPECT_EQ(powder.prs, before);
        EXPECT_EQ(PAt(30, 30).type, kPFire);
        EXPECT_EQ(PAt(30, 30).life, 15);
        EXPECT_FLOAT_EQ(PAt(30, 30).temp, 800);
        ASSERT_EQ(powder.pBooms.size(), 1u);
        EXPECT_EQ(powder.pBooms[0].radius, type == kPNitro ? kNitroBlast : kGunpowderBlast);
    }
}

TEST_F(PowderStep, FireBurnsOutIntoSmokeAboutAThirdOfTheTime) {
    int smoke = 0;
    const int trials = 2000;
    for (int i = 0; i < trials; ++i) {
        PwClear();
        Place(200, 100, kPFire, 700);
        PAt(200, 100).life = 1;
        // A fire with life 1 burns out in one step; about 35 % of the time it becomes smoke,
        // otherwise nothing is left.
        PwStep();
        ASSERT_EQ(CountType(kPFire), 0);
        if (PAt(200, 100).type == kPSmoke) {
            ++smoke;
            EXPECT_FLOAT_EQ(PAt(200, 100).temp, 100);
            // Smoke from a burnt-out fire starts at 100 °C with a fresh life of 120 to 219.
            EXPECT_GE(PAt(200, 100).life, 120);
            EXPECT_LE(PAt(200, 100).life, 219);
        }
    }
    EXPECT_NEAR(smoke / double(trials), 0.35, 0.03);

    // A burning fire is as hot as its remaining life; smoke fades out.
    PwClear();
    Place(200, 100, kPFire, 700);
    PAt(200, 100).life = 10;
    Place(100, 100, kPSmoke, 80);
    PAt(100, 100).life = 1;
    PwStep();
    EXPECT_EQ(CountType(kPSmoke), 0);
    int x = -1, y = -1;
    ASSERT_TRUE(FindOnly(x, y));
    EXPECT_EQ(PAt(x, y).life, 9);
    // Life drops from 10 to 9 and the temperature follows it: 9·8 + 300 = 372 °C, while the smoke
    // at life 1 is gone.
    EXPECT_FLOAT_EQ(PAt(x, y).temp, 9 * 8 + 300);
}

TEST_F(PowderStep, WaterPutsOutFireAndWarms) {
    // Metal walls on either side keep the water under the fire; one step puts the fire out without
    // leaving smoke and warms the water to 60 °C.
    PSet(199, 239, kPMetal);
    PSet(201, 239, kPMetal);
    PSet(200, 239, kPWater);
    PSet(200, 238, kPFire);
    PwStep();
    EXPECT_EQ(CountType(kPFire) + CountType(kPSmoke), 0);
    EXPECT_FLOAT_EQ(PAt(200, 239).temp, 60);
}

// An explosive held in a pocket on the floor with a heat source just above it.
double DetonationRate(int explosive, int source, int trials) {
    int detonated = 0;
    for (int i = 0; i < trials; ++i) {
        PwClear();
        PSet(199, 239, kPMetal);
        PSet(201, 239, kPMetal);
        PSet(200, 239, explosive);
        PSet(200, 238, source);
        PwStep();
        detonated += CountType(explosive) == 0;
    }
    return detonated / double(trials);
}

TEST_F(PowderStep, ExplosivesGoOffNextToFireButOnlyWarmNextToLava) {
    // Next to fire, gunpowder goes off in about 60 % of trials and nitro in all of them; next to
    // lava, neither goes off.
    EXPECT_NEAR(DetonationRate(kPGunpowder, kPFire, 2000), 0.6, 0.04);
    EXPECT_EQ(DetonationRate(kPNitro, kPFire, 200), 1.0);
    EXPECT_EQ(DetonationRate(kPGunpowder, kPLava, 200), 0.0);
    EXPECT_EQ(DetonationRate(kPNitro, kPLava, 200), 0.0);

    // Nitroglycerine heated to 400 °C turns to fire and its blast lights the air around.
    PwClear();
    // At 400 °C the nitro turns to fire within the step, and its blast is resolved before the step
    // ends, so pBooms is empty again.
    Place(200, 120, kPNitro, 400);
    PwStep();
    EXPECT_EQ(CountType(kPNitro), 0);
    EXPECT_GT(CountType(kPFire), 5);
    EXPECT_TRUE(powder.pBooms.empty());
}

TEST_F(PowderStep, BlastSparesDiamondMetalAndCoal) {
    for (int type : {kPDiamond, kPMetal, kPCoal}) {
        SCOPED_TRACE(pdef[type].code);
        ResetPowder();
        // A disc twice the blast radius keeps the whole blast inside the solid.
        FillDisc(200, 120, 2 * kNitroBlast, type);
        int before = CountType(type);
        powder.pBooms.push_back({200, 120, kNitroBlast});
        PwStep();
        // The count of the solid is unchanged and nothing else appears: every cell is either the
        // solid or empty.
        EXPECT_EQ(CountType(type), before);
        EXPECT_EQ(CountType(type) + CountType(kPEmpty), kPCells);
    }
}

TEST_F(PowderStep, BlastShattersBrittleSolidsNearItsCentre) {
    FillDisc(200, 120, 2 * kNitroBlast, kPGlass);
    powder.pBooms.push_back({200, 120, kNitroBlast});
    PwStep();
    int sand = 0;
    for (int y = 0; y < kPH; ++y)
        for (int x = 0; x < kPW; ++x)
            if (PAt(x, y).type == kPSand) {
                ++sand;
                // Sand falls at most one cell in the step that made it.
                double d = std::hypot(x - 200, y - 1 - 120);
                EXPECT_LT(d, kNitroBlast + 1);
            }
    EXPECT_GT(sand, 20);
}

TEST_F(PowderStep, BlastThrowsLooseCellsOutwardAndHeatsThem) {
    const int heap = 6;
    // The heap has radius 6, so any sand found beyond radius 7 must have been thrown.
    FillDisc(200, 120, heap, kPSand);
    int before = CountType(kPSand);
    powder.pBooms.push_back({200, 120, kGunpowderBlast});
    PwStep();
    // Throwing moves sand but never destroys it.
    EXPECT_EQ(CountType(kPSand), before);
    int outside = 0;
    for (int y = 0; y < kPH; ++y) {
        for (int x = 0; x < kPW; ++x) {
            const PCell& c = PAt(x, y);
            // No cell may keep the mark 255 after the step.
            ASSERT_NE(c.mark, 255);
            if (c.type != kPSand || std::hypot(x - 200, y - 120) <= heap + 1) continue;
            ++outside;
            // Each thrown cell is heated by 150 °C above its 22 °C start.
            EXPECT_FLOAT_EQ(c.temp, 22 + 150);
        }
    }
    EXPECT_GT(outside, 5);
}

TEST_F(PowderStep, OnlyFourHundredBlastsPerStep) {
    // kMaxBoomsPerStep − 1 blasts at (5, 5) fill the queue to one short of the cap.
    for (int i = 0; i < kMaxBoomsPerStep - 1; ++i) powder.pBooms.push_back({5, 5, kGunpowderBlast});
    powder.pBooms.push_back({100, 120, kGunpowderBlast});  // the 400th goes off
    powder.pBooms.push_back({300, 120, kGunpowderBlast});  // the 401st is dropped
    PwStep();
    // Blasts past the cap are dropped rather than kept for the next step, so the queue ends empty.
    EXPECT_TRUE(powder.pBooms.empty());
    auto fireNear = [](int cx, int cy) {
        int n = 0;
        for (int y = cy - 10; y <= cy + 10; ++y)
            for (int x = cx - 10; x <= cx + 10; ++x) n += PAt(x, y).type == kPFire;
        return n;
    };
    EXPECT_GT(fireNear(100, 120), 0);
    EXPECT_EQ(fireNear(300, 120), 0);

    // A long chain reaction is cut off and leaves the far powder for later.
    ResetPowder();
    // With every cell gunpowder, each blast sets off more; the chain is cut before it covers the
    // grid, so more than half stays, yet over 1000 cells went off.
    for (int i = 0; i < kPCells; ++i) PSet(i % kPW, i / kPW, kPGunpowder);
    PwIgnite(200, 120);
    PwStep();
    EXPECT_TRUE(powder.pBooms.empty());
    int left = CountType(kPGunpowder);
    EXPECT_GT(left, kPCells / 2);
    EXPECT_LT(left, kPCells - 1000);
}

TEST_F(PowderStep, SaltDissolvesAndPlantsDrinkWater) {
    for (int type : {kPSalt, kPPlant}) {
        SCOPED_TRACE(pdef[type].code);
        ResetPowder();
        // A two-cell pocket in metal on the floor keeps the pair touching.
        for (auto [x, y] : {std::pair{199, 239}, {202, 239}, {200, 238}, {201, 238}}) PSet(x, y, kPMetal);
        PSet(200, 239, type);
        PSet(201, 239, kPWater);
        // A thousand steps give the random reaction time to happen.
        Steps(1000);
        EXPECT_EQ(CountType(kPWater), 0);
        // Salt and water become salt water in the water's cell and leave the salt's cell empty;
        // the plant turns the water into a second plant.
        if (type == kPSalt) {
            EXPECT_EQ(PAt(200, 239).type, kPEmpty);
            EXPECT_EQ(PAt(201, 239).type, kPSaltWater);
        } else {
            EXPECT_EQ(CountType(kPPlant), 2);
        }
    }
}

TEST_F(PowderStep, AcidEatsMostSolidsButNotGlassOrDiamond) {
    // clang-format off
    struct Case { int wall; bool eaten; };
    for (Case c : {Case{kPWood, true}, Case{kPMetal, true}, Case{kPBrick, true},
                   Case{kPGlass, false}, Case{kPDiamond, false}}) {
        // clang-format on
        SCOPED_TRACE(pdef[c.wall].code);
        ResetPowder();
        // Walls on three sides and the floor below hold the acid in place.
        for (auto [x, y] : {std::pair{199, 239}, {201, 239}, {200, 238}}) PSet(x, y, c.wall);
        PSet(200, 239, kPAcid);
        Steps(300);
        // Eaten means at least one of the three wall cells is gone; acid that cannot eat glass or
        // diamond stays where it was.
        EXPECT_EQ(CountType(c.wall) < 3, c.eaten);
        if (!c.eaten) {
            EXPECT_EQ(PAt(200, 239).type, kPAcid);
        }
    }
}

TEST_F(PowderStep, CloneLearnsItsNeighbourThenCopiesIt) {
    PSet(200, 100, kPClone);
    PSet(199, 100, kPWood);
    // After one step, the clone has stored its neighbour's type in aux without copying it yet.
    PwStep();
    EXPECT_EQ(PAt(200, 100).aux, kPWood);
    EXPECT_EQ(CountType(kPWood), 1);
    Steps(200);
    // Over 200 more steps it adds three wood cells around itself and never copies itself.
    EXPECT_EQ(CountType(kPWood), 4);
    EXPECT_EQ(CountType(kPClone), 1);
}

// A busy scene with every kind of rule, explosions included.
void PaintMixture() {
    const int mix[] = {kPSand,      kPWater, kPOil,  kPWood,  kPFire,  kPLava, kPSalt, kPSteam,
                       kPGunpowder, kPNitro, kPAcid, kPPlant, kPClone, kPIce,  kPCO2,  kPGlass};
    int i = 0;
    for (int type : mix) {
        PaintDisc(20 + (i % 8) * 48, 60 + (i / 8) * 90, type, 12, false);
        ++i;
    }
    PaintDisc(200, 200, kPThermite, 30, true);
}

// XORs each byte of the raw cell array into h and multiplies by a fixed odd constant, then folds
// in the generator state, so a different number of draws also changes the hash.
uint64_t HashGrid() {
    uint64_t h = 1469598103934665603ull;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(powder.pg);
    for (size_t i = 0; i < sizeof powder.pg; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return (h ^ powder.prs) * 1099511628211ull;
}

TEST_F(PowderStep, SameStartGivesTheSameGridAfterAThousandSteps) {
    PaintMixture();
    Steps(1000);
    uint64_t first = HashGrid();
    int frames = powder.pFrame;
    // After 1000 steps, every type is a known element and no cell keeps mark 255.
    for (const PCell& c : powder.pg) {
        ASSERT_LT(c.type, kPElements);
        ASSERT_NE(c.mark, 255);
    }

    // The same painting and the same number of steps from a reset must give the same hash and
    // frame count.
    ResetPowder();
    PaintMixture();
    Steps(1000);
    EXPECT_EQ(HashGrid(), first);
    EXPECT_EQ(powder.pFrame, frames);
}

// Pins the exact evolution, draw order included, so that a faster step can be
// checked against the one it replaces. Changing the rules changes this value.
TEST_F(PowderStep, EvolutionMatchesTheRecordedHash) {
    PaintMixture();
    Steps(300);
    // Printing the hash in hex on failure gives the value to record when the rules are changed on
    // purpose.
    EXPECT_EQ(HashGrid(), 0xa90a9fafc8962d00ull) << std::hex << HashGrid();
}

// Every element beside every other, no cell left empty at the start: rows
// full and mixed, plants and clones putting fresh cells beside themselves
// while their row is being walked.
TEST_F(PowderStep, EvolutionOfAGridOfEveryElementMatchesTheRecordedHash) {
    // Each cell's type comes from bits 16 and up of a linear congruential sequence started at 777,
    // taken modulo kPElements; drawing the empty element leaves the cell as it is.
    uint32_t r = 777;
    for (int y = 0; y < kPH; ++y)
        for (int x = 0; x < kPW; ++x) {
            r = r * 1664525u + 1013904223u;
            if (int type = (r >> 16) % kPElements; type != kPEmpty) PSet(x, y, type);
        }
    Steps(60);
    EXPECT_EQ(HashGrid(), 0xa08a6dfe50fb4fe9ull) << std::hex << HashGrid();
}

TEST_F(PowderStep, CountsCellsPerElementAndClearEmptiesEverything) {
    PSet(1, 1, kPSand);
    PSet(2, 1, kPSand);
    PSet(3, 1, kPFire);
    // A queued blast is added so that the test can show PwClear empties pBooms as well as the
    // grid.
    powder.pBooms.push_back({1, 1, 5});
    // PwCountCells returns a count for each element, indexed by type, empty cells included.
    auto n = PwCountCells();
    EXPECT_EQ(n[kPSand], 2);
    EXPECT_EQ(n[kPFire], 1);
    EXPECT_EQ(n[kPEmpty], kPCells - 3);
    PwClear();
    EXPECT_EQ(PwCountCells()[kPEmpty], kPCells);
    EXPECT_TRUE(powder.pBooms.empty());
}

}  // namespace
