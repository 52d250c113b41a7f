// Pinned trajectories: short runs of built-in scenes on the portable pair path
// whose final state is recorded bit for bit. Any change to the order of the
// arithmetic in the forces, the integrators or the collisions shows up here,
// so a refactoring that should change nothing can prove it.
#include <bit>

#include "physics/pairs.h"
#include "physics_fixture.h"

namespace {

// FNV-1a over the exact bits of every stored quantity a step can change.
struct Fnv {
    uint64_t h = 0xcbf29ce484222325ull;
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 0x100000001b3ull;
        }
    }
    void Add(double v) { Add(std::bit_cast<uint64_t>(v)); }
};

uint64_t HashWorld() {
    Fnv f;
    f.Add(world.t);
    f.Add(static_cast<uint64_t>(world.bodies.size()));
    for (const Body& b : world.bodies) {
        f.Add(static_cast<uint64_t>(b.id));
        for (double v : {b.x, b.y, b.vx, b.vy, b.m, b.q, b.r}) f.Add(v);
    }
    return f.h;
}

struct PinnedRun {
    int scene;
    int integrator;
    int collisions;
    int steps;
    size_t bodies;  // left at the end: merges did happen where they should
    uint64_t hash;
};

constexpr double kSubStep = 1.0 / 240;

// Every integrator on the galaxy (241 bodies: the blocked kernel) with merges,
// the ball rain with bounces and walls, the solar system with merges, and the
// atom's Coulomb forces below the blocked kernel's threshold.
constexpr PinnedRun kRuns[] = {
    {4, 0, 2, 240, 213, 0xe9b3ce8229dc5233ull}, {4, 1, 2, 240, 212, 0x093a3e60debc2d48ull},
    {4, 2, 2, 240, 212, 0x371019b064a9e444ull}, {4, 3, 2, 240, 212, 0x46f8ae802ecfd4ffull},
    {5, 1, 1, 240, 160, 0x9f3c6297948b1e89ull}, {5, 3, 1, 120, 160, 0x32c3a9ad5344ff95ull},
    {1, 2, 2, 480, 8, 0x6b9cc000718289b4ull},   {6, 3, 2, 240, 8, 0xcf63210e8d517550ull},
};

}  // namespace

class PinnedTrajectory : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        SetPairPath(PairPath::Portable);
    }
    void TearDown() override {
        SetPairPath(BestPairPath());
        PhysicsTest::TearDown();
    }
};

TEST_F(PinnedTrajectory, BuiltInScenesEndInTheirRecordedStates) {
    for (const PinnedRun& run : kRuns) {
        ResetWorld();
        world.preset(run.scene);
        world.integrator = run.integrator;
        world.collisions = run.collisions;
        for (int i = 0; i < run.steps; ++i) world.step(kSubStep);
        const uint64_t got = HashWorld();
        EXPECT_EQ(world.bodies.size(), run.bodies) << "scene " << run.scene << " integrator " << run.integrator;
        EXPECT_EQ(got, run.hash) << "scene " << run.scene << " integrator " << run.integrator << " collisions "
                                 << run.collisions << ": 0x" << std::hex << got << "ull";
    }
}
