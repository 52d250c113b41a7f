// Cost of the pair forces and of whole steps on the galaxy scene (241 bodies),
// the heaviest built-in scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "crowd_disc.h"
#include "galaxy_bench.h"
#include "physics/pair_parts.h"
#include "physics/pairs.h"

namespace {

// Reports ns per pair next to the time per evaluation.
void CountPairs(benchmark::State& st, size_t n) {
    st.counters["ns_per_pair"] = benchmark::Counter(
        PairCount(n) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Accel(benchmark::State& st) {
    const auto path = static_cast<PairPath>(st.range(0));
    if (!PairPathSupported(path)) {
        st.SkipWithError("path not supported by this processor");
        return;
    }
    LoadGalaxy(st.range(1) != 0);
    SetPairPath(path);
    AccelInput s = ReadAccelInput();
    for (auto _ : st) {
        world.accel(s.pos, s.vel, s.out);
        benchmark::DoNotOptimize(s.out.data());
    }
    CountPairs(st, s.pos.size());
    st.SetLabel(std::string(PairPathName(path)) + (st.range(1) ? " all laws" : " gravity"));
    SetPairPath(BestPairPath());
}
BENCHMARK(BM_Accel)->ArgsProduct({{0, 1, 2, 3}, {0, 1}});

// The pair forces of a disc of n bodies on the best path, with one thread or, from
// 1000 bodies, two (physics/pair_parts.h): BM_AccelThreads/n/threads.
void BM_AccelThreads(benchmark::State& st) {
    const size_t n = size_t(st.range(0));
    world = World{};
    uint32_t seed = 12345;
    for (size_t i = 0; i < n; ++i) {
        Body b;
        b.id = world.nextId++;
        const double r = 400 * XorshiftUnit(seed), a = 6.283185307179586 * XorshiftUnit(seed);
        b.x = r * std::cos(a), b.y = r * std::sin(a);
        b.m = 1 + 9 * XorshiftUnit(seed);
        world.bodies.push_back(b);
    }
    SetPairPartsThreaded(st.range(1) == 2);
    AccelInput s = ReadAccelInput();
    for (auto _ : st) {
        world.accel(s.pos, s.vel, s.out);
        benchmark::DoNotOptimize(s.out.data());
    }
    CountPairs(st, n);
    SetPairPartsThreaded(true);
}
// Wall-clock time gives ns per pair; CPU is the whole process's, both threads.
BENCHMARK(BM_AccelThreads)->ArgsProduct({{241, 1000, 5000}, {1, 2}})->UseRealTime()->MeasureProcessCPUTime();

void BM_Step(benchmark::State& st) {
    LoadGalaxy(false);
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
// 256 force evaluations, against the 16.7 ms of a frame; one run per pair path.
void BM_GalaxyFrameRk4(benchmark::State& st) {
    const auto path = static_cast<PairPath>(st.range(0));
    if (!PairPathSupported(path)) {
        st.SkipWithError("path not supported by this processor");
        return;
    }
    SetPairPath(path);
    LoadGalaxyFrame();
    const World start = world;
    for (auto _ : st) {
        st.PauseTiming();
        world = start;
        st.ResumeTiming();
        RunGalaxyFrame();
        benchmark::DoNotOptimize(world.bodies.data());
    }
    st.SetLabel(PairPathName(path));
    SetPairPath(BestPairPath());
}
BENCHMARK(BM_GalaxyFrameRk4)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// One contact pass over bench_crowd's disc of n bodies, which touch everywhere, merging (2)
// or bouncing (1), each pass from the same start.
void BM_CollideCrowd(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    world = World{};
    world.collisions = static_cast<int>(st.range(1));
    for (int i = 0; i < n; ++i) world.bodies.push_back(CrowdDiscBody(i, n));
    world.collide();  // a running world's sweep starts from the previous pass's order
    const World start = world;
    for (auto _ : st) {
        st.PauseTiming();
        world = start;
        st.ResumeTiming();
        world.collide();
    }
    st.counters["left"] = static_cast<double>(world.bodies.size());
}
BENCHMARK(BM_CollideCrowd)->ArgsProduct({{1000, 5000}, {1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace
