/*
 * Checks the body editor's rules one call at a time on standalone Body values: setters clamp their
 * numbers, mass and density edits move the radius or the mass, and the flags switch kind,
 * anchoring and automatic size. An ordinary automatic radius is 2·∛m with a floor of 1.5, and a
 * black hole's is 2·2000·m/800² with a floor of 5. Only the orbit test uses the shared world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>

#include "physics/world.h"
#include "tools/editor_rules.h"

namespace {

class EditorRules : public ::testing::Test {
protected:
    // The orbit test pushes bodies into the shared world, so each test starts from a reset one.
    void SetUp() override { ResetWorld(); }
};

// Id 3 is the number the title texts show, and r is stored as given, without the size rule.
Body Plain(double m, double r, bool manual = false) {
    Body b;
    b.id = 3;
    b.m = m;
    b.r = r;
    b.manualSize = manual;
    return b;
}

// Radius 25 is the horizon of a mass of 4000, 2·2000·4000/800², which the horizon text test reads.
Body Hole(double m) {
    Body b = Plain(m, 25);
    b.blackHole = true;
    return b;
}

struct Clamped {
    double typed, stored;
};

TEST_F(EditorRules, NumbersAreClampedToTheirRanges) {
    // Mass is held in [0.001, 1e6]: zero and negatives rise to the floor, 2e6 drops to the cap,
    // and 27 passes unchanged.
    for (Clamped c : {Clamped{0, 0.001}, {-5, 0.001}, {2e6, 1e6}, {27, 27}}) {
        Body b = Plain(1, 2, true);
        EdSetMass(b, c.typed);
        EXPECT_EQ(b.m, c.stored) << c.typed;
    }
    for (Clamped c : {Clamped{5000, 1000}, {0.1, 0.3}, {12, 12}}) {
        Body b = Plain(1, 2);
        EdSetRadius(b, c.typed);
        EXPECT_EQ(b.r, c.stored) << c.typed;
        EXPECT_TRUE(b.manualSize) << "a typed radius switches automatic size off";
    }
    for (Clamped c : {Clamped{-2000, -1000}, {1e9, 1000}, {-7.5, -7.5}}) {
        Body b = Plain(1, 2);
        EdSetCharge(b, c.typed);
        EXPECT_EQ(b.q, c.stored) << c.typed;
    }
}

TEST_F(EditorRules, MassEditMovesTheRadiusOnlyWhenItFollowsTheMass) {
    Body automatic = Plain(1, 2);
    EdSetMass(automatic, 1000);
    // An automatic radius is 2·∛m, so a mass of 1000 gives 20.
    EXPECT_DOUBLE_EQ(automatic.r, 20);

    Body tiny = Plain(1, 2);
    EdSetMass(tiny, 0.2);
    // 2·∛0.2 is about 1.17, below the floor.
    EXPECT_EQ(tiny.r, 1.5) << "floor";

    Body manual = Plain(1, 33, true);
    EdSetMass(manual, 1000);
    EXPECT_EQ(manual.r, 33);

    Body hole = Hole(4000);
    // A black hole's radius follows its mass even with manual size set.
    hole.manualSize = true;
    EdSetMass(hole, 8000);
    EXPECT_DOUBLE_EQ(hole.r, 50) << "2·2000·8000/800²";
    EdSetMass(hole, 100);
    EXPECT_EQ(hole.r, 5) << "horizon floor";
}

TEST_F(EditorRules, DensityEditGivesTheMassOfTheRadius) {
    Body b = Plain(1, 10);
    // Density is 11.28·m/r³, so with r = 10 a density of 11.28 needs m = 1000; the mass moves, not
    // the radius.
    EdSetDensity(b, 11.28);
    EXPECT_NEAR(b.m, 1000, 1e-6);
    EXPECT_EQ(b.r, 10);
    EXPECT_TRUE(b.manualSize) << "the radius stays where it is";
    EXPECT_NEAR(EdDensity(b), 11.28, 1e-9);

    Body big = Plain(1, 1000);
    EdSetDensity(big, 1e9);  // density capped at 10,000, then the mass at 1,000,000
    EXPECT_EQ(big.m, 1e6);
    Body small = Plain(1, 0.3);
    EdSetDensity(small, 0);
    EXPECT_EQ(small.m, 0.001);
}

TEST_F(EditorRules, AutomaticRadiusReadsTheReferenceDensity) {
    Body b = Plain(1, 2);
    EdSetMass(b, 123.4);
    // An automatic radius has r³ = 8m, so any such body reads 11.28/8 = 1.41.
    EXPECT_NEAR(EdDensity(b), 1.41, 1e-12);
}

TEST_F(EditorRules, BlackHoleSwitchGivesTheRadiusOfTheNewKind) {
    Body b = Plain(1, 2);
    EdSetBlackHole(b, true);
    EXPECT_TRUE(b.blackHole);
    // For m = 1 the horizon is 0.00625, so the floor of 5 wins.
    EXPECT_EQ(b.r, std::max(2 * 2000.0 / (800.0 * 800.0), 5.0));
    EdSetBlackHole(b, false);
    EXPECT_FALSE(b.blackHole);
    EXPECT_EQ(b.r, 2) << "max(2·∛1, 1.5)";

    // The radius of 90 was set by hand, yet unticking gives 2·∛1000 = 20.
    Body manual = Plain(1000, 90, true);
    EdSetBlackHole(manual, false);
    EXPECT_DOUBLE_EQ(manual.r, 20) << "unticking recomputes even a size set by hand";
}

TEST_F(EditorRules, FixedStopsTheBodyAndAutoSizeRestoresTheRule) {
    Body b = Plain(8, 40, true);
    b.vx = 12;
    b.vy = -3;
    EdSetFixed(b, true);
    EXPECT_TRUE(b.fixed);
    EXPECT_EQ(b.vx, 0);
    EXPECT_EQ(b.vy, 0);
    EdSetFixed(b, false);
    EXPECT_FALSE(b.fixed);

    // Turning automatic size off keeps the radius; turning it on recomputes 2·∛8 = 4.
    EdSetAutoSize(b, false);
    EXPECT_TRUE(b.manualSize);
    EXPECT_EQ(b.r, 40);
    EdSetAutoSize(b, true);
    EXPECT_FALSE(b.manualSize);
    EXPECT_DOUBLE_EQ(b.r, 4);

    Body hole = Hole(8000);
    hole.r = 7;
    EdSetAutoSize(hole, true);
    EXPECT_DOUBLE_EQ(hole.r, 50);
}

TEST_F(EditorRules, CircularOrbitNeedsAnAttractor) {
    Body lone = Plain(1, 2);
    lone.x = 100;
    lone.vx = 7;
    world.bodies.push_back(lone);
    EXPECT_FALSE(EdCircularOrbit(world.bodies[0]));
    EXPECT_EQ(world.bodies[0].vx, 7) << "the velocity stays when nothing attracts";

    Body sun = Plain(5000, 34);
    sun.id = 9;
    world.bodies.push_back(sun);
    Body& b = world.bodies[0];
    ASSERT_TRUE(EdCircularOrbit(b));
    EXPECT_NEAR(b.vx, 0, 1e-9) << "perpendicular to the line to the attractor";
    EXPECT_GT(std::fabs(b.vy), 0);
}

TEST_F(EditorRules, TextsNameTheBodyAndItsMotion) {
    Body b = Plain(1, 2);
    EXPECT_EQ(EdTitle(b), L"Corps n°3  -  (sans nom)");
    std::wcscpy(b.name, L"Terre");
    EXPECT_EQ(EdTitle(b), L"Corps n°3  -  Terre");

    b.vx = 3;
    b.vy = -3;  // upward on screen
    // |v| = √(3² + 3²) ≈ 4.24; screen y grows downward, so a negative vy gives a positive angle.
    EXPECT_EQ(EdSpeedText(b), L"|v| = 4.24 px/s   direction = 45°");
    b.vy = 3;
    EXPECT_EQ(EdSpeedText(b), L"|v| = 4.24 px/s   direction = -45°");

    Body hole = Hole(4000);
    // 2·2000·4000/800² = 25, shown with one decimal.
    EXPECT_EQ(EdHorizonText(hole), L"25.0  (horizon rs)");
}

TEST_F(EditorRules, SwatchesHoldTheirColoursRedLow) {
    EXPECT_EQ(kSwatches[0], 0xFFFFFF);
    // Red sits in the low byte: (255, 205, 80) is stored as 0x50CDFF.
    EXPECT_EQ(kSwatches[1], 0x50CDFF) << "(255, 205, 80)";
    EXPECT_EQ(kSwatches[10], 0x323232);
}

}  // namespace
