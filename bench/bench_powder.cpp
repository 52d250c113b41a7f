#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "powder/elements.h"
#include "powder/grid.h"
#include "powder/step.h"

namespace {

// Everything a step reads or writes, so each timed step starts from the same grid.
struct Snapshot {
    std::vector<PCell> cells;
    uint32_t rng;
    int32_t frame;
};

Snapshot Take() { return {std::vector<PCell>(pg, pg + kPCells), prs, pFrame}; }

void Restore(const Snapshot& s) {
    std::memcpy(pg, s.cells.data(), sizeof pg);
    prs = s.rng;
    pFrame = s.frame;
    pBooms.clear();
}

// The lower three quarters of the grid, each cell drawn from a busy mixture.
void FillMixture() {
    const int mix[] = {kPSand, kPWater, kPOil, kPWood, kPFire, kPLava, kPSalt, kPSteam};
    uint32_t r = 12345;
    for (int y = kPH / 4; y < kPH; ++y) {
        for (int x = 0; x < kPW; ++x) {
            r = r * 1664525u + 1013904223u;
            PSet(x, y, mix[(r >> 16) % 8]);
        }
    }
}

void BM_PwStepEmpty(benchmark::State& state) {
    ResetPowder();
    for (auto _ : state) PwStep();
}
BENCHMARK(BM_PwStepEmpty)->Unit(benchmark::kMicrosecond);

// Arg 0: a step without the heat pass; 1: a step with it.
void BM_PwStepBusy(benchmark::State& state) {
    ResetPowder();
    FillMixture();
    pFrame = static_cast<int32_t>(state.range(0));
    Snapshot start = Take();
    for (auto _ : state) {
        state.PauseTiming();
        Restore(start);
        state.ResumeTiming();
        PwStep();
    }
}
BENCHMARK(BM_PwStepBusy)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One second of the window at four steps per frame, from the same busy start.
void BM_PwStepBusySecond(benchmark::State& state) {
    ResetPowder();
    FillMixture();
    Snapshot start = Take();
    const int steps = 240;
    for (auto _ : state) {
        state.PauseTiming();
        Restore(start);
        state.ResumeTiming();
        for (int i = 0; i < steps; ++i) PwStep();
    }
    state.counters["us_per_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * steps,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_PwStepBusySecond)->Unit(benchmark::kMillisecond);

}  // namespace
