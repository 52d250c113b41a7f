// Time steps, integrators, walls, collisions and the orbit helper.
#include <cmath>
#include <cstdlib>
#include <new>

#include "physics/collide.h"
#include "physics/force_update.h"
#include "physics/orbit.h"
#include "physics/pair_parts.h"
#include "physics/presets.h"
#include "physics_fixture.h"

long g_allocations = 0;

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

double TotalEnergy() {
    double ek, ep, L, px, py, m;
    world.energy(ek, ep, L, px, py, m);
    return ek + ep;
}

// A light body on a circular orbit of radius 200 around a fixed heavy one.
void CircularOrbitScene(int integrator) {
    world.integrator = integrator;
    world.collisions = 0;
    Add(5000, 0, 0).fixed = true;
    double vx = 0, vy = 0;
    ASSERT_TRUE(CircularOrbit(200, 0, 0, vx, vy));
    Add(0.001, 200, 0, vx, vy);
}

// Runs the orbit for `periods` revolutions at the usual 1/240 s sub-step.
double RadiusDriftAfter(double periods) {
    const double v = std::hypot(world.bodies[1].vx, world.bodies[1].vy);
    const int steps = static_cast<int>(periods * 2 * M_PI * 200 / v * 240);
    double worst = 0;
    for (int i = 0; i < steps; ++i) {
        world.step(1.0 / 240);
        worst = std::max(worst, std::abs(std::hypot(world.bodies[1].x, world.bodies[1].y) - 200));
    }
    return worst;
}

}  // namespace

using Step = PhysicsTest;
using Collide = PhysicsTest;
using Orbit = PhysicsTest;

TEST_F(Step, EmptyWorldOnlyAdvancesTime) {
    world.step(0.25);
    world.step(0.25);
    EXPECT_EQ(world.t, 0.5);
    EXPECT_TRUE(world.bodies.empty());
}

TEST_F(Step, FixedBodyStaysPutUnderEveryIntegrator) {
    for (int integ = 0; integ <= 3; ++integ) {
        SetUp();
        world.integrator = integ;
        world.uniform = true;
        world.collisions = 0;
        Body& f = Add(10, 50, 60, 3, 4);
        f.fixed = true;
        Add(1000, 100, 60);
        for (int i = 0; i < 5; ++i) world.step(1.0 / 240);
        EXPECT_EQ(world.bodies[0].x, 50) << integ;
        EXPECT_EQ(world.bodies[0].y, 60) << integ;
        EXPECT_EQ(world.bodies[0].vx, 0) << integ;
        EXPECT_EQ(world.bodies[0].vy, 0) << integ;
        EXPECT_GT(world.bodies[1].vx, -1e9);  // the other body moved toward it
        EXPECT_LT(world.bodies[1].vx, 0);
    }
}

TEST_F(Step, RadiusRuleAppliedEachStep) {
    Body& b = Add(1000, 0, 0);
    b.r = 99;
    world.step(0.001);
    EXPECT_NEAR(world.bodies[0].r, 20, 1e-12);
}

TEST_F(Step, FloorAndWalls) {
    struct Case {
        double x, y, vx, vy;
        double wantX, wantY, wantVx, wantVy;
    } cases[] = {
        {0, 396, 0, 9, 0, 395, 0, 0},      // rebound 7.2 is below the rest threshold
        {0, 396, 0, 20, 0, 395, 0, -16},   // rebounds
        {-597, 0, 5, 0, -595, 0, 5, 0},    // inside the left wall but already leaving it
        {-597, 0, -10, 0, -595, 0, 8, 0},  // left wall reflects
        {597, 0, 10, 0, 595, 0, -8, 0},    // right wall
        {0, -397, 0, -5, 0, -395, 0, 4},   // ceiling reflects even slow bodies
    };
    for (const Case& c : cases) {
        SetUp();
        LawsOff();
        world.box = true;
        Add(1, c.x, c.y, c.vx, c.vy, 5);
        world.step(0);
        const Body& b = world.bodies[0];
        EXPECT_NEAR(b.x, c.wantX, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(b.y, c.wantY, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(b.vx, c.wantVx, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(b.vy, c.wantVy, 1e-12) << c.x << "," << c.y;
    }
}

TEST_F(Step, BodiesBeyondTheFieldAreRemoved) {
    LawsOff();
    Add(1, 40000.5, 0);
    Add(1, 0, 40000);
    Add(1, -40000, -40000);
    Add(1, 0, -40001);
    world.step(0);
    ASSERT_EQ(world.bodies.size(), 2u);
    EXPECT_EQ(world.bodies[0].id, 2);
    EXPECT_EQ(world.bodies[1].id, 3);
}

TEST_F(Step, EulerInflatesOrbitsVerletAndRk4KeepThem) {
    CircularOrbitScene(0);
    double e0 = TotalEnergy(), prev = e0;
    for (int i = 0; i < 200; ++i) {
        world.step(1.0 / 240);
        const double e = TotalEnergy();
        EXPECT_GT(e, prev);
        prev = e;
    }
    EXPECT_GT(std::hypot(world.bodies[1].x, world.bodies[1].y), 200.5);

    for (int integ : {1, 2, 3}) {
        SetUp();
        CircularOrbitScene(integ);
        EXPECT_LT(RadiusDriftAfter(5), integ == 1 ? 2.0 : 0.5) << integ;
    }
}

TEST_F(Step, Rk4MatchesAnalyticFreeFallExactly) {
    LawsOff();
    world.uniform = true;
    world.integrator = 3;
    Add(1, 0, 0, 10, 0);
    for (int i = 0; i < 10; ++i) world.step(0.01);
    EXPECT_NEAR(world.bodies[0].y, 0.5 * 400 * 0.01, 1e-9);
    EXPECT_NEAR(world.bodies[0].x, 1, 1e-12);
    EXPECT_NEAR(world.bodies[0].vy, 40, 1e-9);
}

TEST_F(Step, StepAllocatesNothingOnceGrown) {
    world.coulomb = world.relativity = world.drag = world.box = true;
    world.collisions = 1;
    for (int i = 0; i < 60; ++i) Add(1 + i % 3, i * 9.0 - 270, (i % 7) * 30.0 - 90, i % 4, 0).q = i % 2 ? 1 : -1;
    for (int integ = 0; integ <= 3; ++integ) {
        world.integrator = integ;
        world.step(1.0 / 240);
        const long before = g_allocations;
        for (int i = 0; i < 5; ++i) world.step(1.0 / 240);
        EXPECT_EQ(g_allocations, before) << "integrator " << integ;
    }
}

// Velocity Verlet takes its previous step's end forces as its start forces when the state
// is bit for bit the one they were computed from. Every run below must come out exactly as
// the same run with the memory wiped before each step: contact-free, merging, bouncing in a
// box, anchored, dragged, charged, and a world large enough for the two-part vector sums
// (contact-free: there, a contact has the forces corrected, which the tests below hold).
TEST_F(Step, VerletReusingItsForcesMatchesFreshForcesBitForBit) {
    struct Case {
        const char* name;
        int count;
        int collisions;
        bool box, drag, coulomb, anchor;
    } cases[] = {
        {"free", 60, 0, false, false, false, false},  {"merging", 120, 2, false, false, false, false},
        {"box", 80, 1, true, false, false, false},    {"drag", 60, 0, false, true, false, false},
        {"coulomb", 60, 0, false, false, true, true}, {"large", 1100, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        world.collisions = c.collisions;
        world.box = c.box, world.drag = c.drag, world.coulomb = c.coulomb;
        world.boxW = 500, world.boxH = 400;
        uint32_t seed = 99;
        for (int i = 0; i < c.count; ++i) {
            Body& b = Add(1 + 4 * XorshiftUnit(seed), 480 * XorshiftUnit(seed) - 240, 380 * XorshiftUnit(seed) - 190,
                          60 * XorshiftUnit(seed) - 30, 60 * XorshiftUnit(seed) - 30);
            b.q = c.coulomb ? XorshiftUnit(seed) - 0.5 : 0;
            b.fixed = c.anchor && i % 9 == 4;
        }
        World fresh = world;
        for (int step = 0; step < 40; ++step) {
            world.step(1.0 / 240);
            fresh.verletEnd = ForceMemo{};
            fresh.step(1.0 / 240);
            ASSERT_EQ(world.bodies.size(), fresh.bodies.size()) << c.name << " step " << step;
            for (size_t i = 0; i < fresh.bodies.size(); ++i)
                for (auto f : {&Body::x, &Body::y, &Body::vx, &Body::vy, &Body::m})
                    ASSERT_EQ(world.bodies[i].*f, fresh.bodies[i].*f) << c.name << " step " << step << " body " << i;
        }
    }
}

// The remembered forces are taken when nothing they depend on changed, and only then: each
// input changed by the least amount makes the step sum the pairs again.
TEST_F(Step, VerletTakesItsRememberedForcesOnlyForTheSameInputs) {
    world.collisions = 0;
    world.coulomb = true;
    for (int i = 0; i < 30; ++i) Add(1 + i % 4, 15.0 * i - 220, (i % 5) * 40.0 - 80, (i % 3) - 1.0, 0).q = i % 2 - 0.5;
    world.step(1.0 / 240);
    World dragged = world;
    dragged.drag = true;
    dragged.step(1.0 / 240);
    const World start = world;
    // The step from w with its remembered forces replaced by nonsense, against the same step
    // with nothing remembered.
    const auto sameAsFresh = [](const World& w) {
        World poisoned = w, clean = w;
        for (V2& a : poisoned.verletEnd.acc) a = {1e6, -1e6};
        clean.verletEnd = ForceMemo{};
        poisoned.step(1.0 / 240);
        clean.step(1.0 / 240);
        for (size_t i = 0; i < clean.bodies.size(); ++i)
            if (poisoned.bodies[i].vx != clean.bodies[i].vx || poisoned.bodies[i].vy != clean.bodies[i].vy)
                return false;
        return true;
    };
    EXPECT_FALSE(sameAsFresh(start)) << "the remembered forces were not taken";
    // Drag reads velocities, and a step ends on other velocities than its trial ones.
    EXPECT_TRUE(sameAsFresh(dragged));
    const std::pair<const char*, void (*)(World&)> changes[] = {
        {"position", [](World& w) { w.bodies[7].x = std::nextafter(w.bodies[7].x, 1e9); }},
        {"mass", [](World& w) { w.bodies[7].m = std::nextafter(w.bodies[7].m, 1e9); }},
        {"charge", [](World& w) { w.bodies[7].q = std::nextafter(w.bodies[7].q, 1e9); }},
        {"constant", [](World& w) { w.G = std::nextafter(w.G, 1e9); }},
        {"law", [](World& w) { w.uniform = true; }},
        {"a body less", [](World& w) { w.bodies.pop_back(); }},
    };
    for (const auto& [name, change] : changes) {
        World w = start;
        change(w);
        EXPECT_TRUE(sameAsFresh(w)) << name;
    }
}

namespace {

// A crowded disc of n bodies on a sunflower spiral that merge (or bounce) from the first steps.
void CrowdedDisc(int n, double radius, uint32_t seed) {
    const double golden = 2.399963229728653;
    for (int i = 0; i < n; ++i) {
        const double rad = radius * std::sqrt((i + 0.5) / n), angle = golden * i;
        const double x = rad * std::cos(angle), y = rad * std::sin(angle);
        Add(1 + i % 7, x, y, -0.3 * y + 20 * XorshiftUnit(seed) - 10, 0.3 * x + 20 * XorshiftUnit(seed) - 10);
    }
}

// The inputs the next Verlet step reads, set up as World::step does.
void NextStepInputs(World& w, std::vector<V2>& pos, std::vector<V2>& vel) {
    const size_t n = w.bodies.size();
    w.masses.resize(n);
    w.charges.resize(n);
    pos.resize(n);
    vel.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Body& b = w.bodies[i];
        w.masses[i] = b.m;
        w.charges[i] = b.q;
        b.r = RuleRadius(b, w.G, w.c);
        pos[i] = {b.x, b.y};
        vel[i] = {b.vx, b.vy};
    }
}

}  // namespace

// In a world of 1000 bodies and more, a step after contacts takes its start forces from its
// predecessor's end forces corrected for the bodies that merged, bounced, hit a wall or were
// put back: each acceleration agrees with a full sum to rounding, and whole runs stay close.
TEST_F(Step, CorrectedStartForcesAgreeWithAFullSum) {
    struct Case {
        const char* name;
        int collisions;
        bool box, coulomb, uniform, anchor;
    } cases[] = {
        {"merging", 2, false, false, false, false},
        {"bouncing charges in a box", 1, true, true, false, false},
        {"merging anchored under a uniform field", 2, false, false, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        world.collisions = c.collisions;
        world.box = c.box, world.coulomb = c.coulomb, world.uniform = c.uniform;
        world.boxW = 640, world.boxH = 640;
        CrowdedDisc(1300, 300, 7);
        for (size_t i = 0; i < world.bodies.size(); ++i) {
            world.bodies[i].q = c.coulomb ? 0.2 * (i % 5) - 0.4 : 0;
            world.bodies[i].fixed = c.anchor && i % 97 == 3;
        }
        int corrected = 0;
        std::vector<V2> pos, vel, got, want;
        for (int step = 0; step < 60; ++step) {
            world.step(1.0 / 240);
            World probe = world;
            NextStepInputs(probe, pos, vel);
            if (!CorrectRememberedForces(probe, pos, got)) continue;
            ++corrected;
            probe.accel(pos, vel, want);
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < want.size(); ++i) {
                const double size = std::hypot(want[i].x, want[i].y);
                ASSERT_LE(std::hypot(got[i].x - want[i].x, got[i].y - want[i].y), 1e-12 * size)
                    << c.name << " step " << step << " body " << i;
            }
        }
        EXPECT_GE(corrected, 30) << c.name;
    }

    // The same merging disc run with corrected forces and with every force summed in full:
    // merges happen at the same steps and the bodies stay within a small fraction of a pixel.
    SetUp();
    world.G = 40;  // slow enough a collapse that the disc keeps over 1000 bodies
    CrowdedDisc(1500, 360, 7);
    World fresh = world;
    for (int step = 0; step < 300; ++step) {
        world.step(1.0 / 240);
        fresh.verletEnd = ForceMemo{};
        fresh.step(1.0 / 240);
        ASSERT_EQ(world.bodies.size(), fresh.bodies.size()) << "step " << step;
    }
    ASSERT_GE(world.bodies.size(), kPairPartsFrom) << "the run left the corrected size";
    ASSERT_LT(world.bodies.size(), 1400u) << "too few merges";
    for (size_t i = 0; i < fresh.bodies.size(); ++i) {
        const Body &a = world.bodies[i], &b = fresh.bodies[i];
        ASSERT_EQ(a.id, b.id);
        EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), 1e-6) << "body " << i;
        EXPECT_LE(std::hypot(a.vx - b.vx, a.vy - b.vy), 1e-5) << "body " << i;
    }
}

// The corrected forces depend on the world alone: two runs, a run with the pair sums on one
// thread and runs with the corrections in narrower vectors come out bit for bit the same.
TEST_F(Step, CorrectedStartForcesDependOnTheWorldAlone) {
    CrowdedDisc(1300, 300, 11);
    const World start = world;
    std::vector<World> runs;
    const struct {
        bool threaded;
        size_t lanes;  // 0: the processor's widest
    } setups[] = {{true, 0}, {true, 0}, {false, 0}, {true, 2}, {true, 4}};
    for (const auto& setup : setups) {
        SetPairPartsThreaded(setup.threaded);
        SetCorrectionWidth(setup.lanes);
        world = start;
        for (int step = 0; step < 80; ++step) world.step(1.0 / 240);
        runs.push_back(world);
    }
    SetPairPartsThreaded(true);
    SetCorrectionWidth(0);
    ASSERT_LT(runs[0].bodies.size(), start.bodies.size()) << "nothing merged";
    ASSERT_GE(runs[0].bodies.size(), kPairPartsFrom) << "the run left the corrected size";
    for (size_t r = 1; r < runs.size(); ++r) {
        ASSERT_EQ(runs[r].bodies.size(), runs[0].bodies.size()) << "run " << r;
        for (size_t i = 0; i < runs[0].bodies.size(); ++i)
            for (auto f : {&Body::x, &Body::y, &Body::vx, &Body::vy, &Body::m})
                ASSERT_EQ(runs[r].bodies[i].*f, runs[0].bodies[i].*f) << "run " << r << " body " << i;
    }
}

TEST_F(Collide, BounceCases) {
    struct Case {
        double vA, vB;
        bool fixedB;
        double wantXA, wantXB, wantVA, wantVB;
    } cases[] = {
        {10, -10, false, -0.5, 3.5, -8, 8},    // head-on: separated, then v_n' = −e·v_n
        {-10, 10, false, -0.5, 3.5, -10, 10},  // receding: only separated
        {10, 0, true, -1, 3, -8, 0},           // fixed partner neither moves nor changes speed
    };
    for (const Case& c : cases) {
        SetUp();
        world.collisions = 1;
        Add(1, 0, 0, c.vA, 0, 2);
        Add(1, 3, 0, c.vB, 0, 2).fixed = c.fixedB;
        world.collide();
        EXPECT_NEAR(world.bodies[0].x, c.wantXA, 1e-12);
        EXPECT_NEAR(world.bodies[1].x, c.wantXB, 1e-12);
        EXPECT_NEAR(world.bodies[0].vx, c.wantVA, 1e-12);
        EXPECT_NEAR(world.bodies[1].vx, c.wantVB, 1e-12);
        EXPECT_EQ(world.bodies[0].y, 0);
    }
}

TEST_F(Collide, SamePointBouncesAlongX) {
    world.collisions = 1;
    Add(1, 0, 0, 0, 0, 2);
    Add(1, 0, 0, 0, 0, 2);
    world.collide();
    EXPECT_EQ(world.bodies[0].x, -2);
    EXPECT_EQ(world.bodies[1].x, 2);
}

TEST_F(Collide, TouchingDiscsAreLeftAlone) {
    for (int mode : {1, 2}) {
        SetUp();
        world.collisions = mode;
        Add(1, 0, 0, 5, 0, 2);
        Add(1, 4, 0, -5, 0, 2);
        world.collide();
        ASSERT_EQ(world.bodies.size(), 2u);
        EXPECT_EQ(world.bodies[0].vx, 5);
    }
}

TEST_F(Collide, MergeConservesMassMomentumAndCharge) {
    Add(1, 3, 0).q = 2;  // lighter first: the heavier moves into its slot
    Body& heavy = Add(3, 0, 0, 2, 0);
    heavy.q = -0.5;
    SetBodyName(heavy, L"Lourd");
    world.collide();
    ASSERT_EQ(world.bodies.size(), 1u);
    const Body& s = world.bodies[0];
    EXPECT_EQ(s.id, 2);
    EXPECT_EQ(std::wstring(s.name), L"Lourd");
    EXPECT_EQ(s.m, 4);
    EXPECT_EQ(s.q, 1.5);
    EXPECT_NEAR(s.x, 0.75, 1e-12);
    EXPECT_NEAR(s.vx, 1.5, 1e-12);
    EXPECT_NEAR(s.r, 2 * std::cbrt(4.0), 1e-12);
}

TEST_F(Collide, MergeWithFixedBodies) {
    struct Case {
        bool fixedS, fixedX;
        double wantX;
    } cases[] = {{true, true, 0}, {false, true, 1}, {true, false, 0}};
    for (const Case& c : cases) {
        SetUp();
        Add(10, 0, 0, 5, 5).fixed = c.fixedS;
        Add(1, 1, 0, 3, 3).fixed = c.fixedX;
        world.collide();
        ASSERT_EQ(world.bodies.size(), 1u);
        EXPECT_EQ(world.bodies[0].x, c.wantX);
        EXPECT_EQ(world.bodies[0].vx, 0);
        EXPECT_EQ(world.bodies[0].vy, 0);
        EXPECT_EQ(world.bodies[0].fixed, c.fixedS || c.fixedX);
    }
}

TEST_F(Collide, ManualSizeMergeAddsVolumes) {
    Add(10, 0, 0, 0, 0, 3);
    Add(1, 1, 0, 0, 0, 4);
    world.collide();
    EXPECT_NEAR(world.bodies[0].r, std::cbrt(27.0 + 64.0), 1e-12);
    EXPECT_TRUE(world.bodies[0].manualSize);
}

TEST_F(Collide, BlackHoleAlwaysSwallows) {
    world.collisions = 0;
    Body& hole = Add(10, 0, 0);
    hole.blackHole = true;
    hole.r = 5;
    Add(100, 3, 0);
    world.collide();
    ASSERT_EQ(world.bodies.size(), 1u);
    EXPECT_EQ(world.bodies[0].id, 2);
    EXPECT_TRUE(world.bodies[0].blackHole);
    EXPECT_EQ(world.bodies[0].m, 110);
    EXPECT_EQ(world.bodies[0].r, std::max(2 * 2000.0 * 110 / (800.0 * 800), 5.0));
}

TEST_F(Collide, ThreeOverlappingMergeInOneCall) {
    Add(5, 0, 0);
    Add(1, 3, 0);
    Add(1, 5.8, 0);  // reaches the first body only once it has grown
    Add(1, 100, 0);
    world.collide();
    ASSERT_EQ(world.bodies.size(), 2u);
    EXPECT_EQ(world.bodies[0].m, 7);
    EXPECT_EQ(world.bodies[1].id, 4);
}

// Contacts hidden among many separate bodies, listed in an order unlike their x order,
// found whatever the previous call left in the sorting hint (mirrored: a hint that is
// the reverse of the true order, which the sweep sorts afresh rather than by insertion).
TEST_F(Collide, FindsEveryContactInACrowd) {
    struct Case {
        int mode;
        bool holeFirst, mirrored;
        size_t wantCount;
    } cases[] = {{2, false, false, 48}, {1, false, false, 50}, {0, false, false, 50},
                 {0, true, false, 49},  {2, false, true, 48},  {0, true, true, 49}};
    for (const Case& c : cases) {
        SetUp();
        world.collisions = c.mode;
        for (int i = 0; i < 50; ++i) Add(1, 1000 - 37.0 * i, (i % 3) * 11.0, 0, 0, 2);
        world.collide();  // no contact: leaves a sorting hint behind
        ASSERT_EQ(world.bodies.size(), 50u);
        if (c.mirrored)
            for (Body& b : world.bodies) b.x = -b.x;
        std::swap(world.bodies[3], world.bodies[40]);
        world.bodies[3].x = world.bodies[17].x + 3;  // now overlaps body 17
        world.bodies[3].y = world.bodies[17].y;
        world.bodies[30].x = world.bodies[31].x + 1;  // two plain stars overlapping too
        world.bodies[30].y = world.bodies[31].y;
        world.bodies[17].blackHole = c.holeFirst;
        world.collide();
        EXPECT_EQ(world.bodies.size(), c.wantCount) << "mode " << c.mode;
        if (c.mode == 1) {
            EXPECT_EQ(world.bodies[3].x - world.bodies[17].x, 4);
        }
    }
}

// A crowd that touches everywhere: a big star among dust of mixed sizes, black
// holes, fixed and massless bodies, a coincident pair. The grid-driven pass must
// give the all-pairs scan's merges and bounces bit for bit, contact after contact.
TEST_F(Collide, GridMatchesTheAllPairsScanBitForBit) {
    for (int mode = 0; mode <= 2; ++mode) {
        for (int holes = 0; holes <= 1; ++holes) {
            SetUp();
            world.collisions = mode;
            world.restitution = 0.7;
            uint32_t seed = uint32_t(17 + mode * 2 + holes);
            for (int i = 0; i < 600; ++i) {
                const double x = 300 * XorshiftUnit(seed), y = 200 * XorshiftUnit(seed);
                const double r = i == 7 ? 60 : 0.5 + 4 * XorshiftUnit(seed) * XorshiftUnit(seed);
                Body& b = Add(i % 50 == 3 ? 0 : 0.5 + 9 * XorshiftUnit(seed), x, y, 40 * XorshiftUnit(seed) - 20,
                              40 * XorshiftUnit(seed) - 20, r);
                b.blackHole = holes && i % 97 == 5;
                b.fixed = i % 61 == 9;
            }
            world.bodies[12].x = world.bodies[11].x, world.bodies[12].y = world.bodies[11].y;
            for (int round = 0; round < 12; ++round) {
                World grid = world;
                world.collide();
                CollideByAllPairs(grid);
                ASSERT_EQ(world.bodies.size(), grid.bodies.size()) << "mode " << mode << " round " << round;
                for (size_t i = 0; i < grid.bodies.size(); ++i) {
                    const Body &a = world.bodies[i], &b = grid.bodies[i];
                    ASSERT_EQ(a.id, b.id) << "mode " << mode << " round " << round;
                    for (auto f : {&Body::x, &Body::y, &Body::vx, &Body::vy, &Body::m, &Body::r})
                        ASSERT_EQ(a.*f, b.*f) << "mode " << mode << " round " << round << " body " << i;
                }
                for (Body& b : world.bodies) b.x += b.vx * 0.05, b.y += b.vy * 0.05;
            }
            EXPECT_LT(world.bodies.size(), mode == 2 || holes ? 590u : 601u);
        }
    }
}

TEST_F(Collide, NegativeRadiusStillTested) {
    Add(1, 0, 0, 0, 0, -1);
    Add(2, 2, 0, 0, 0, 4);
    world.collide();
    EXPECT_EQ(world.bodies.size(), 1u);
}

TEST_F(Orbit, FailureLeavesVelocityUntouched) {
    double vx = 7, vy = 8;
    EXPECT_FALSE(CircularOrbit(10, 10, 0, vx, vy));
    Add(100, 0, 0);
    EXPECT_FALSE(CircularOrbit(10, 10, 1, vx, vy));
    EXPECT_FALSE(CircularOrbit(0.5, 0, 0, vx, vy));
    Add(0, 50, 50);
    EXPECT_FALSE(CircularOrbit(50, 50, 1, vx, vy));  // a massless body attracts nothing
    EXPECT_EQ(vx, 7);
    EXPECT_EQ(vy, 8);
}

TEST_F(Orbit, SunSpeedTiesAndMovingAttractor) {
    Add(5000, 0, 0);
    double vx = 0, vy = 0;
    ASSERT_TRUE(CircularOrbit(200, 0, 0, vx, vy));
    EXPECT_NEAR(vx, 0, 1e-12);
    EXPECT_NEAR(vy, 223.57, 0.005);
    EXPECT_NEAR(vy, std::sqrt(2000.0 * 5000 * 40000 / std::pow(40009.0, 1.5)), 1e-9);

    world.bodies[0].vx = 10;
    ASSERT_TRUE(CircularOrbit(200, 0, 0, vx, vy));
    EXPECT_NEAR(vx, 10, 1e-12);

    SetUp();
    Add(100, -100, 0, 0, 0);
    Add(100, 100, 0, 0, 50);
    ASSERT_TRUE(CircularOrbit(0, 0, 0, vx, vy));  // equal pulls: the earlier body windowTable.wins
    EXPECT_NEAR(vy, CircularSpeed(2000, 100, 100, 3), 1e-12);
}
