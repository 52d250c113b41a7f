// Cost of the pair forces and of whole steps on the galaxy scene (241 bodies),
// the heaviest built-in scene.
#include <benchmark/benchmark.h>

#include <vector>

#include "physics/pairs.h"
#include "physics/presets.h"
#include "physics/world.h"

namespace {

constexpr uint32_t kSeed = 0x92D68CA2;
constexpr int kGalaxy = 4;
constexpr int kFrameSubSteps = 64;  // what the frame driver runs at the highest time scales

void Galaxy(bool allLaws) {
    world = World{};
    world.rng = kSeed;
    world.preset(kGalaxy);
    if (allLaws) {
        world.coulomb = world.relativity = world.drag = true;
        for (size_t i = 0; i < world.bodies.size(); ++i) world.bodies[i].q = (i % 2 ? 0.5 : -0.5);
    }
}

struct State {
    std::vector<V2> pos, vel, out;
};
State ReadWorld() {
    State s;
    world.masses.clear();
    world.charges.clear();
    for (const Body& b : world.bodies) {
        s.pos.push_back({b.x, b.y});
        s.vel.push_back({b.vx, b.vy});
        world.masses.push_back(b.m);
        world.charges.push_back(b.q);
    }
    return s;
}

// Reports ns per pair next to the time per evaluation.
void CountPairs(benchmark::State& st, size_t n) {
    const double pairs = static_cast<double>(n) * static_cast<double>(n - 1) / 2;
    st.counters["ns_per_pair"] =
        benchmark::Counter(pairs * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Accel(benchmark::State& st) {
    const auto path = static_cast<PairPath>(st.range(0));
    if (!PairPathSupported(path)) {
        st.SkipWithError("path not supported by this processor");
        return;
    }
    Galaxy(st.range(1) != 0);
    SetPairPath(path);
    State s = ReadWorld();
    for (auto _ : st) {
        world.accel(s.pos, s.vel, s.out);
        benchmark::DoNotOptimize(s.out.data());
    }
    CountPairs(st, s.pos.size());
    st.SetLabel(std::string(PairPathName(path)) + (st.range(1) ? " all laws" : " gravity"));
    SetPairPath(BestPairPath());
}
BENCHMARK(BM_Accel)->ArgsProduct({{0, 1, 2, 3}, {0, 1}});

void BM_Step(benchmark::State& st) {
    Galaxy(false);
    world.integrator = static_cast<int>(st.range(0));
    const World start = world;
    int steps = 0;
    for (auto _ : st) {
        world.step(1.0 / 240);
        // Keep the scene from drifting far from its start over millions of steps.
        if (++steps == 2000) {
            st.PauseTiming();
            world = start;
            steps = 0;
            st.ResumeTiming();
        }
    }
    st.SetLabel(std::string("integrator ") + std::to_string(st.range(0)));
}
BENCHMARK(BM_Step)->DenseRange(0, 3);

// One displayed frame of the galaxy at the highest time scales: 64 RK4 sub-steps,
// 256 force evaluations, against the 16.7 ms of a frame.
void BM_GalaxyFrameRk4(benchmark::State& st) {
    Galaxy(false);
    world.integrator = 3;
    world.timeScale = 20;
    const double dt = world.timeScale / 60 / kFrameSubSteps;
    const World start = world;
    for (auto _ : st) {
        st.PauseTiming();
        world = start;
        st.ResumeTiming();
        for (int i = 0; i < kFrameSubSteps; ++i) world.step(dt);
        benchmark::DoNotOptimize(world.bodies.data());
    }
    st.SetLabel(PairPathName(CurrentPairPath()));
}
BENCHMARK(BM_GalaxyFrameRk4)->Unit(benchmark::kMillisecond);

}  // namespace
