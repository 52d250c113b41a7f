// Bodies, radius rule, colours, density, forces and global quantities.
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include "physics/energy_memo.h"
#include "physics/pairs.h"
#include "physics_fixture.h"

namespace {

// Packs a colour with red in the lowest byte, green in the next and blue in bits 16 to 23, the
// layout BodyCol's results are compared in.
constexpr int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Refills world.masses and world.charges from the bodies on every call, clearing them first so
// repeated calls don't append, and passes positions and velocities as vectors; an edit to a body
// between calls, such as vx = 10 below, therefore shows in the next result.
std::vector<V2> Accel() {
    std::vector<V2> pos, vel, out;
    world.masses.clear();
    world.charges.clear();
    for (const Body& b : world.bodies) {
        pos.push_back({b.x, b.y});
        vel.push_back({b.vx, b.vy});
        world.masses.push_back(b.m);
        world.charges.push_back(b.q);
    }
    world.accel(pos, vel, out);
    return out;
}

// Holds world.energy's six outputs in call order; OneMovingBody shows ek as ½·m·v², L as m·(x·vy −
// y·vx) and px, py as m times the velocity.
struct Quantities {
    double ek, ep, L, px, py, mass;
};
Quantities Energy() {
    Quantities q{};
    world.energy(q.ek, q.ep, q.L, q.px, q.py, q.mass);
    return q;
}

}  // namespace

using WorldRecord = PhysicsTest;
using Forces = PhysicsTest;
using Quantity = PhysicsTest;

TEST_F(WorldRecord, DefaultBodyAndName) {
    Body b;
    EXPECT_EQ(b.m, 1.0);
    EXPECT_EQ(b.r, 2.0);
    EXPECT_EQ(b.color, -1);
    EXPECT_FALSE(b.blackHole || b.manualSize || b.fixed);
    EXPECT_EQ(b.name[0], L'\0');
    // SetBodyName keeps only the first 19 wide characters of a longer name, with é counted as one:
    // "Une étoile au nom b".
    SetBodyName(b, L"Une étoile au nom bien trop long");
    EXPECT_EQ(std::wstring(b.name), L"Une étoile au nom b");
    SetBodyName(b, L"Io");
    EXPECT_EQ(std::wstring(b.name), L"Io");
}

// New identifiers run up to kMaxBodyId and then fill the gaps; none ever wraps, even
// from a next identifier at the integer limit, as an older reader could leave it.
TEST_F(WorldRecord, NewIdentifiersNeverWrap) {
    // Each new body is pushed into world.bodies before the next id is assigned, so every
    // AssignNextId call sees the ids taken before it.
    const auto takeThree = [] {
        std::vector<int32_t> ids;
        for (int i = 0; i < 3; ++i) {
            Body b;
            AssignNextId(b);
            world.bodies.push_back(b);
            ids.push_back(b.id);
        }
        return ids;
    };
    Body first;
    first.id = 1;
    world.bodies = {first};
    world.nextId = kMaxBodyId - 1;
    // From kMaxBodyId − 1 the first two ids are kMaxBodyId − 1 and kMaxBodyId; the third would
    // pass the limit, so the lowest free id is taken, 2, because 1 is in use.
    EXPECT_EQ(takeThree(), (std::vector<int32_t>{kMaxBodyId - 1, kMaxBodyId, 2}));
    world.bodies = {first};
    // A next identifier at the int32 maximum is not incremented past it: ids restart in the gaps
    // at 2, 3 and 4, and nextId is left at 5.
    world.nextId = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(takeThree(), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(world.nextId, 5);
}

// With the factors 2000 and 800 that the force tests use, the horizon of m = 4000 is
// 2·2000·4000/800² = 25, while for m = 100 it is 0.3125, under the floor of 5.
TEST_F(WorldRecord, RadiusRuleFloors) {
    struct Case {
        double m;
        bool hole, manual;
        double r0, want;
    } cases[] = {
        {4000, true, false, 2, 25},   // horizon 2Gm/c²
        {100, true, true, 40, 5},     // horizon floor, manual size ignored
        {0.2, false, false, 2, 1.5},  // mass floor, not 1.17
        {1000, false, false, 2, 20},  // 2·∛m
        {1000, false, true, 7, 7},    // size set by hand stays
    };
    for (const Case& c : cases) {
        Body b;
        b.m = c.m;
        b.blackHole = c.hole;
        b.manualSize = c.manual;
        // r starts at r0 so the manual cases can show that a hand-set radius survives on an
        // ordinary body but not on a black hole.
        b.r = c.r0;
        ApplyRadiusRule(b);
        EXPECT_NEAR(b.r, c.want, 1e-12) << "m=" << c.m;
    }
}

// With coulomb on, the colour follows the sign of the charge, and a charge as small as 0.005 still
// counts as neutral; with it off, the charge is ignored and the mass band decides.
TEST_F(WorldRecord, AutomaticColour) {
    Body b;
    struct Case {
        bool coulomb;
        double q, m;
        int32_t want;
    } cases[] = {
        {true, 0.005, 1, Rgb(220, 220, 220)}, {true, -3, 1, Rgb(80, 150, 255)},   {true, 3, 1, Rgb(255, 70, 70)},
        {false, -3, 1, Rgb(220, 220, 220)},   {false, 0, 2, Rgb(90, 210, 255)},   {false, 0, 8, Rgb(100, 230, 110)},
        {false, 0, 30, Rgb(255, 225, 70)},    {false, 0, 150, Rgb(255, 150, 40)}, {false, 0, 800, Rgb(255, 205, 80)},
    };
    for (const Case& c : cases) {
        world.coulomb = c.coulomb;
        b.q = c.q;
        b.m = c.m;
        EXPECT_EQ(BodyCol(b), c.want) << "q=" << c.q << " m=" << c.m;
    }
}

TEST_F(WorldRecord, GameDensityOfAutoSizedBodyIs141) {
    // Because the automatic radius is 2·∛m, masses from 0.5 to 5000 all give the same density; the
    // second check shows that MassForDensity undoes GameDensity at a fixed radius.
    for (double m : {0.5, 1.0, 14.0, 5000.0}) EXPECT_NEAR(GameDensity(m, 2 * std::cbrt(m)), 1.41, 1e-12);
    EXPECT_NEAR(MassForDensity(GameDensity(7, 3), 3), 7, 1e-12);
}

TEST_F(Forces, PerBodyTerms) {
    LawsOff();
    world.uniform = world.drag = true;
    Add(1, 0, 0);
    EXPECT_EQ(Accel()[0].x, 0);
    // The uniform field adds 400 to y and nothing to x; once vx = 10, the drag term gives −4 along
    // x.
    EXPECT_EQ(Accel()[0].y, 400);
    world.bodies[0].vx = 10;
    EXPECT_NEAR(Accel()[0].x, -4, 1e-12);
    EXPECT_EQ(Accel()[0].y, 400);
}

TEST_F(Forces, GravityBetweenTwoBodies) {
    Add(100, 0, 0);
    Add(100, 10, 0);
    std::vector<V2> a = Accel();
    // The 9 added to the squared distance of 100 softens it: 2000·100·10/109^1.5 ≈ 1757.5, the
    // same size for both bodies since their masses match.
    const double want = 2000.0 * 100 * 10 / std::pow(109.0, 1.5);
    EXPECT_NEAR(want, 1757.5, 0.05);
    EXPECT_NEAR(a[0].x, want, 1e-9);
    EXPECT_NEAR(a[1].x, -want, 1e-9);
    EXPECT_EQ(a[0].y, 0);
}

TEST_F(Forces, CoincidentBodiesPullNothing) {
    Add(100, 5, 5);
    Add(100, 5, 5);
    // The pull scales with the separation vector, so at zero separation it is zero even though the
    // softened distance is not.
    for (V2 a : Accel()) EXPECT_EQ(a.x * a.x + a.y * a.y, 0);
}

TEST_F(Forces, PrecessionOnlyWithGravity) {
    Add(100, 0, 0, 0, 50);
    Add(1, 100, 0, 0, -50);
    world.relativity = true;
    const V2 withRel = Accel()[1];
    world.relativity = false;
    const V2 newton = Accel()[1];
    // h = 100·(−100) → the extra pull toward the partner is G·m·3h²·|d|/(c²·s^5/2).
    const double s = 100.0 * 100 + 9, h = -100.0 * 100;
    EXPECT_NEAR(withRel.x - newton.x, -2000.0 * 100 * 3 * h * h * 100 / (800.0 * 800 * std::pow(s, 2.5)), 1e-9);
    // With gravity off, switching relativity on adds nothing, since the correction only adds to
    // the gravitational pull.
    world.gravity = false;
    world.relativity = true;
    for (V2 a : Accel()) EXPECT_EQ(a.x * a.x + a.y * a.y, 0);
}

TEST_F(Forces, LikeChargesRepelByInverseMass) {
    LawsOff();
    world.coulomb = true;
    Add(1, 0, 0).q = 1;
    Add(4, 10, 0).q = 1;
    std::vector<V2> a = Accel();
    EXPECT_LT(a[0].x, 0);
    EXPECT_GT(a[1].x, 0);
    // The force on the two bodies has the same size, so the body of mass 1 accelerates four times
    // as much as the one of mass 4.
    EXPECT_NEAR(a[0].x, -4 * a[1].x, 1e-12);
}

TEST_F(Forces, NoPairLawsLeaveOnlyBodyTerms) {
    LawsOff();
    world.uniform = true;
    Add(100, 0, 0);
    Add(100, 10, 0);
    for (V2 a : Accel()) {
        EXPECT_EQ(a.x, 0);
        EXPECT_EQ(a.y, 400);
    }
}

TEST_F(Quantity, EmptyWorldAllZero) {
    // Starting every field at 1 shows that energy writes all six outputs even when there are no
    // bodies.
    Quantities q{1, 1, 1, 1, 1, 1};
    world.energy(q.ek, q.ep, q.L, q.px, q.py, q.mass);
    for (double v : {q.ek, q.ep, q.L, q.px, q.py, q.mass}) EXPECT_EQ(v, 0);
}

TEST_F(Quantity, OneMovingBody) {
    LawsOff();
    // Mass 2 at (3, 4) moving at (1, 0): ek = ½·2·1² = 1, L = 2·(3·0 − 4·1) = −8, px = 2·1 = 2.
    Add(2, 3, 4, 1, 0);
    Quantities q = Energy();
    EXPECT_EQ(q.ek, 1);
    EXPECT_EQ(q.L, -8);
    EXPECT_EQ(q.px, 2);
    EXPECT_EQ(q.py, 0);
    EXPECT_EQ(q.mass, 2);
    EXPECT_EQ(q.ep, 0);
}

TEST_F(Quantity, PotentialEnergies) {
    struct Case {
        bool gravity, uniform, coulomb;
        double y1;
        double want;
    } cases[] = {
        {true, false, false, 0, -40000},  // G·m·m/√(4² + 3²) with m = 10
        {false, true, false, 100, -40000},
        {false, true, false, -100, 40000},
        {false, false, true, 0, -4000},  // k·(+1)(−1)/5
    };
    for (const Case& c : cases) {
        // SetUp runs again for each case because the fixture resets the world only once per test.
        SetUp();
        LawsOff();
        world.gravity = c.gravity;
        world.uniform = c.uniform;
        world.coulomb = c.coulomb;
        // A uniform-field case needs only one body: mass 1 at y = 100 has −40000 and at y = −100
        // has +40000, 400 per unit of height, the field's pull.
        if (c.uniform) {
            Add(1, 0, c.y1);
        } else {
            Add(10, 0, 0).q = 1;
            Add(10, 4, 0).q = -1;
        }
        EXPECT_NEAR(Energy().ep, c.want, 1e-9);
    }
}

// A paused world that nobody edits is summed once; any edit of what the sums
// read measures it again, and the kept value is the one World::energy gives.
TEST_F(Quantity, AWorldThatDidNotChangeIsNotSummedAgain) {
    Add(10, 0, 0).q = 1;
    Add(10, 4, 0, 0, 3).q = -1;
    world.coulomb = world.uniform = true;
    EnergyMemo memo;
    // The first measurement sums the world and returns true; with nothing changed, the second
    // reuses the kept value and returns false.
    EXPECT_TRUE(MeasureEnergy(world, memo));
    EXPECT_FALSE(MeasureEnergy(world, memo));
    // Each edit changes a single input the sums read: a body field, a law switch, a constant, or
    // the number of bodies.
    const std::function<void()> edits[] = {
        [] { world.bodies[0].m = 11; }, [] { world.bodies[1].q = 2; },
        [] { world.bodies[1].x = 5; },  [] { world.bodies[0].y = -1; },
        [] { world.bodies[1].vx = 1; }, [] { world.bodies[1].vy = 4; },
        [] { world.gravity = false; },  [] { world.coulomb = false; },
        [] { world.uniform = false; },  [] { world.G = 1; },
        [] { world.g = 9.8; },          [] { world.k = 1; },
        [] { world.softening = 1; },    [] { world.bodies.pop_back(); },
        [] { Add(1, 50, 50); },
    };
    for (size_t i = 0; i < std::size(edits); ++i) {
        // The laws are switched back on and the world is measured before every edit, so the memo
        // is current and only the edit itself can make the next call sum again; body edits carry
        // over to later rounds.
        world.gravity = world.coulomb = world.uniform = true;
        MeasureEnergy(world, memo);
        edits[i]();
        EXPECT_TRUE(MeasureEnergy(world, memo)) << "edit " << i;
        // A fresh World::energy call must match the values the memo kept after summing again.
        const Quantities q = Energy();
        EXPECT_EQ(memo.value.ek, q.ek) << "edit " << i;
        EXPECT_EQ(memo.value.ep, q.ep) << "edit " << i;
        EXPECT_EQ(memo.value.L, q.L) << "edit " << i;
        EXPECT_EQ(memo.value.mass, q.mass) << "edit " << i;
        EXPECT_FALSE(MeasureEnergy(world, memo)) << "edit " << i;
    }
}
