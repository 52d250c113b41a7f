// Every pair-kernel path against the straightforward pair loop, and the guards
// that keep invalid worlds finite.
#include <cmath>
#include <limits>
#include <vector>

#include "physics/pair_parts.h"
#include "physics/pairs.h"
#include "physics/presets.h"
#include "physics_fixture.h"

namespace {

// Plain is the reference the other paths are checked against, so it is not in this list. Paths the
// machine lacks are skipped at run time.
constexpr PairPath kPaths[] = {PairPath::Portable, PairPath::Avx2, PairPath::Avx512, PairPath::Simd128};

// A crowded disc with a heavy centre, spread masses, charges of both signs and
// fast motions, so every law contributes and accelerations span many orders.
void RandomWorld(size_t n, uint32_t seed) {
    ResetWorld();
    world.coulomb = world.relativity = world.drag = world.uniform = true;
    // One xorshift state runs through every draw, so a seed fixes the whole world. Body 0 gets
    // mass 3000, and each other value is an affine map of one draw, e.g. charge = 4u − 2.
    uint32_t x = seed;
    for (size_t i = 0; i < n; ++i) {
        const double R = 400 * XorshiftUnit(x), th = 6.283185307179586 * XorshiftUnit(x);
        Body& b = Add(i == 0 ? 3000 : 0.1 + 20 * XorshiftUnit(x), R * std::cos(th), R * std::sin(th),
                      300 * XorshiftUnit(x) - 150, 300 * XorshiftUnit(x) - 150);
        b.q = 4 * XorshiftUnit(x) - 2;
    }
}

// The inputs handed to one kernel call, kept next to its output.
struct Accels {
    std::vector<V2> pos, vel, out;
};

// Rebuilds the flat position, velocity, mass and charge arrays from the bodies, so every path
// reads the same inputs. It then lets AddPairAccel write into out for the chosen path.
Accels PairAccel(PairPath path) {
    Accels r;
    world.masses.clear();
    world.charges.clear();
    for (const Body& b : world.bodies) {
        r.pos.push_back({b.x, b.y});
        r.vel.push_back({b.vx, b.vy});
        world.masses.push_back(b.m);
        world.charges.push_back(b.q);
    }
    // out is zeroed first, so the result holds only this call's accelerations.
    r.out.assign(r.pos.size(), V2{});
    AddPairAccel(world, path, r.pos, r.vel, r.out);
    return r;
}

// Largest acceleration magnitude. It scales the tolerance to the biggest value in the world
// instead of to each body.
double Largest(const std::vector<V2>& a) {
    double m = 0;
    for (V2 v : a) m = std::max(m, std::hypot(v.x, v.y));
    return m;
}

// Checks positions and velocities only; masses and charges are not looked at.
bool AllFinite() {
    for (const Body& b : world.bodies)
        if (!std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.vx) || !std::isfinite(b.vy)) return false;
    return true;
}

struct LawSet {
    bool gravity, relativity, coulomb;
};
// Every set keeps at least one force, and relativity appears only with gravity on.
constexpr LawSet kLawSets[] = {
    {true, false, false}, {true, true, false}, {true, false, true}, {true, true, true}, {false, false, true}};

}  // namespace

class PairKernels : public PhysicsTest {
protected:
    // Puts back the best path and threading after each test, so a path forced by one test does not
    // carry into the next.
    void TearDown() override {
        SetPairPath(BestPairPath());
        SetPairPartsThreaded(true);
        PhysicsTest::TearDown();
    }
};

TEST_F(PairKernels, EveryPathAgreesWithThePlainLoop) {
    // 1001 and up cut the rows in two parts (physics/pair_parts.h).
    constexpr size_t kSizes[] = {1, 2, 7, 8, 9, 15, 16, 17, 31, 33, 64, 65, 241, 300, 1001, 1203};
    for (PairPath path : kPaths) {
        if (!PairPathSupported(path)) {
            std::printf("path %s not supported here\n", PairPathName(path));
            continue;
        }
        for (size_t n : kSizes) {
            for (const LawSet& laws : kLawSets) {
                // The seed follows n, so each size gets its own repeatable world; n = 7 gives seed
                // 55434.
                RandomWorld(n, static_cast<uint32_t>(n * 7919 + 1));
                world.gravity = laws.gravity;
                world.relativity = laws.relativity;
                world.coulomb = laws.coulomb;
                const Accels want = PairAccel(PairPath::Plain), got = PairAccel(path);
                // The tolerance is absolute, at 1e-12 of the largest acceleration. Tiny
                // accelerations of far bodies may therefore differ by more in relative terms.
                const double tol = 1e-12 * Largest(want.out);
                for (size_t i = 0; i < n; ++i) {
                    ASSERT_NEAR(got.out[i].x, want.out[i].x, tol) << PairPathName(path) << " n=" << n << " i=" << i;
                    ASSERT_NEAR(got.out[i].y, want.out[i].y, tol) << PairPathName(path) << " n=" << n << " i=" << i;
                }
            }
        }
    }
}

TEST_F(PairKernels, WholeStepAgreesAcrossPaths) {
    world.rng = 99;
    world.preset(4);
    world.integrator = 3;
    // The world is copied so every path steps from exactly the same state as the Plain reference.
    const World start = world;
    SetPairPath(PairPath::Plain);
    for (int i = 0; i < 8; ++i) world.step(1.0 / 240);
    const std::vector<Body> want = world.bodies;
    for (PairPath path : kPaths) {
        if (!PairPathSupported(path)) continue;
        world = start;
        SetPairPath(path);
        EXPECT_EQ(CurrentPairPath(), path);
        for (int i = 0; i < 8; ++i) world.step(1.0 / 240);
        ASSERT_EQ(world.bodies.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            ASSERT_NEAR(world.bodies[i].x, want[i].x, 1e-9) << PairPathName(path);
            ASSERT_NEAR(world.bodies[i].vy, want[i].vy, 1e-7) << PairPathName(path);
        }
    }
}

// Evaluates the potential by one path on the current world, so paths are compared on identical
// bodies.
double Potential(PairPath path) { return AddPairPotential(world, path, 0.0); }

TEST_F(PairKernels, EnergyOfEveryPathAgreesWithThePlainSum) {
    for (PairPath path : kPaths) {
        if (!PairPathSupported(path)) continue;
        for (int scene = 0; scene < kSceneCount; ++scene) {
            ResetWorld();
            world.rng = 7;
            world.preset(scene);
            const double want = Potential(PairPath::Plain), got = Potential(path);
            // The tolerance is relative to the Plain sum; a zero sum would demand an exact match.
            EXPECT_NEAR(got, want, 1e-12 * std::abs(want)) << PairPathName(path) << " scene " << scene;
        }
        for (size_t n : {2, 3, 9, 17, 241, 1000, 1203}) {
            for (const LawSet& laws : kLawSets) {
                RandomWorld(n, static_cast<uint32_t>(n * 31 + 5));
                world.gravity = laws.gravity;
                world.coulomb = laws.coulomb;
                // Odd sizes use zero softening and even sizes 3, so both cases are summed.
                world.softening = n % 2 ? 0.0 : 3.0;
                const double want = Potential(PairPath::Plain), got = Potential(path);
                EXPECT_NEAR(got, want, 1e-12 * std::abs(want)) << PairPathName(path) << " n=" << n;
            }
        }
    }
}

// The cut into two parts depends on the world alone: the second thread changes no bit.
TEST_F(PairKernels, TwoThreadsGiveTheBitsOfOne) {
    // 1500 bodies is above the 1001 where the rows are cut in two parts, so the threaded split
    // actually happens.
    RandomWorld(1500, 3);
    for (PairPath path : kPaths) {
        if (!PairPathSupported(path)) continue;
        SetPairPartsThreaded(false);
        const Accels one = PairAccel(path);
        const double onePotential = Potential(path);
        SetPairPartsThreaded(true);
        const Accels two = PairAccel(path);
        // Exact equality: the split must change no bit of the potential or the accelerations.
        EXPECT_EQ(Potential(path), onePotential) << PairPathName(path);
        for (size_t i = 0; i < one.out.size(); ++i) {
            ASSERT_EQ(two.out[i].x, one.out[i].x) << PairPathName(path) << " i=" << i;
            ASSERT_EQ(two.out[i].y, one.out[i].y) << PairPathName(path) << " i=" << i;
        }
    }
}

TEST_F(PairKernels, BestPathIsSupported) {
    EXPECT_TRUE(PairPathSupported(BestPairPath()));
    EXPECT_TRUE(PairPathSupported(PairPath::Plain));
}

// Worlds a scene file can hold that divide by zero in the textbook formulas:
// every path must keep positions and velocities finite, and leave valid pairs alone.
TEST_F(PairKernels, InvalidWorldsStayFinite) {
    // Plain is included here, unlike kPaths, because the guards must hold in the reference loop
    // too.
    const PairPath paths[] = {PairPath::Plain, PairPath::Portable, PairPath::Avx2, PairPath::Avx512, PairPath::Simd128};
    for (PairPath path : paths) {
        if (!PairPathSupported(path)) continue;
        for (size_t n : {2, 12}) {
            // Zero softening and two coincident bodies among others.
            RandomWorld(n, 5);
            world.softening = 0;
            world.collisions = 0;
            // Two bodies at one point with zero softening put a zero distance into the pair
            // formulas.
            world.bodies[1].x = world.bodies[0].x;
            world.bodies[1].y = world.bodies[0].y;
            const Accels a = PairAccel(path);
            for (V2 v : a.out) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << PairPathName(path);

            // A massless body under Coulomb, charged or not: no electric acceleration for it.
            RandomWorld(n, 6);
            world.gravity = false;
            world.bodies[0].m = 0;
            world.bodies[1].m = 0;
            world.bodies[1].q = 0;
            const Accels b = PairAccel(path);
            for (V2 v : b.out) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << PairPathName(path);
            // With gravity off, the two massless bodies get no electric acceleration. Body 0 may
            // still be charged; body 1 has no charge.
            EXPECT_EQ(b.out[0].x, 0);
            EXPECT_EQ(b.out[1].y, 0);
            if (n > 2) {
                // A valid third body must still feel the field, so the guard does not zero
                // everything.
                EXPECT_NE(b.out[2].x, 0);
            }

            // Precession with a zero speed of light is left out, Newton stays.
            RandomWorld(n, 7);
            world.coulomb = false;
            // A zero speed of light would divide by c² in the precession term. The result must
            // equal plain Newton exactly.
            world.c = 0;
            const Accels c0 = PairAccel(path);
            world.relativity = false;
            const Accels newton = PairAccel(path);
            for (size_t i = 0; i < n; ++i) ASSERT_EQ(c0.out[i].x, newton.out[i].x) << PairPathName(path);
        }
    }
}

TEST_F(PairKernels, InvalidWorldsStepFiniteUnderEveryIntegrator) {
    // Four integrators times three collision modes make twelve runs of 20 steps each.
    for (int integ = 0; integ <= 3; ++integ) {
        for (int mode = 0; mode <= 2; ++mode) {
            RandomWorld(20, 11);
            world.integrator = integ;
            world.collisions = mode;
            world.softening = 0;
            // Bodies 2 and 3 coincide at zero softening, and massless bodies 5 and 6 sit 0.5
            // apart.
            world.bodies[3].x = world.bodies[2].x;
            world.bodies[3].y = world.bodies[2].y;
            world.bodies[5].m = 0;
            world.bodies[6].m = 0;
            world.bodies[6].x = world.bodies[5].x + 0.5;
            world.bodies[6].y = world.bodies[5].y;
            for (int i = 0; i < 20; ++i) world.step(1.0 / 240);
            EXPECT_TRUE(AllFinite()) << "integrator " << integ << " mode " << mode;
            double ek, ep, L, px, py, m;
            // The potential must stay finite too, despite the coincident pair.
            world.energy(ek, ep, L, px, py, m);
            EXPECT_TRUE(std::isfinite(ep));
        }
    }
}

TEST_F(PairKernels, MasslessBodiesCollideFinitely) {
    world.collisions = 1;
    // The massless body at 0 meets the mass-2 body at 3 head-on at relative speed 10.
    Add(0, 0, 0, 5, 0, 2);
    Add(2, 3, 0, -5, 0, 2);
    world.collide();
    // The massless body takes the whole separation and the whole rebound.
    EXPECT_EQ(world.bodies[0].x, -1);
    EXPECT_EQ(world.bodies[1].x, 3);
    // The heavy body keeps −5, and the rebound makes the relative speed 8, so the massless body
    // leaves at −5 − 8 = −13.
    EXPECT_NEAR(world.bodies[0].vx, -13, 1e-12);  // relative speed 10 → 8
    EXPECT_EQ(world.bodies[1].vx, -5);

    // SetUp clears the world again before the merge mode is tried.
    SetUp();
    world.collisions = 2;
    Add(0, 0, 0, 5, 0, 2);
    Add(0, 3, 0, -5, 0, 2);
    world.collide();
    ASSERT_EQ(world.bodies.size(), 1u);
    // Two massless bodies merge into one at body 0's position with its velocity.
    EXPECT_EQ(world.bodies[0].x, 0);
    EXPECT_EQ(world.bodies[0].vx, 5);
}

TEST_F(PairKernels, NonFiniteBodiesLeaveTheField) {
    // With the laws off, removal of non-finite bodies is the only thing the step does to the
    // bodies.
    LawsOff();
    Add(1, 0, 0, std::numeric_limits<double>::infinity(), 0);
    Add(1, std::numeric_limits<double>::quiet_NaN(), 0);
    Add(1, 5, 5);
    world.step(0.01);
    ASSERT_EQ(world.bodies.size(), 1u);
    // Only the third body added, id 3, is finite, so it is the one left.
    EXPECT_EQ(world.bodies[0].id, 3);
}
