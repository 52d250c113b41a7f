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

const int kMix[] = {kPSand, kPWater, kPOil, kPWood, kPFire, kPLava, kPSalt, kPSteam};

// A generator of the bench's own, so that building the scene leaves `prs` alone.
uint32_t NextScene(uint32_t& r) {
    r = r * 1664525u + 1013904223u;
    return r >> 16;
}

// Worst case: the lower three quarters of the grid, each cell drawn from the
// mixture, so that nearly every cell touches something it reacts with.
void FillNoise() {
    uint32_t r = 12345;
    for (int y = kPH / 4; y < kPH; ++y)
        for (int x = 0; x < kPW; ++x) PSet(x, y, kMix[NextScene(r) % 8]);
}

// As a pupil would paint it: solid blobs of each material of the mixture,
// until three quarters of the grid is full.
void FillBlobs() {
    uint32_t r = 12345;
    int filled = 0;
    while (filled < kPCells * 3 / 4) {
        int cx = NextScene(r) % kPW, cy = NextScene(r) % kPH, type = kMix[NextScene(r) % 8];
        const int rad = 14;
        for (int y = cy - rad; y <= cy + rad; ++y)
            for (int x = cx - rad; x <= cx + rad; ++x)
                if (PInside(x, y) && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= rad * rad &&
                    PAt(x, y).type == kPEmpty) {
                    PSet(x, y, type);
                    ++filled;
                }
    }
}

using Filler = void (*)();
const Filler kFillers[] = {FillNoise, FillBlobs};

void BM_PwStepEmpty(benchmark::State& state) {
    ResetPowder();
    for (auto _ : state) PwStep();
}
BENCHMARK(BM_PwStepEmpty)->Unit(benchmark::kMicrosecond);

// Args: the scene (0 noise, 1 blobs); 0 for a step without the heat pass, 1 with it.
void BM_PwStepBusy(benchmark::State& state) {
    ResetPowder();
    kFillers[state.range(0)]();
    pFrame = static_cast<int32_t>(state.range(1));
    Snapshot start = Take();
    for (auto _ : state) {
        state.PauseTiming();
        Restore(start);
        state.ResumeTiming();
        PwStep();
    }
}
BENCHMARK(BM_PwStepBusy)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// One second of the window at four steps per frame, from the same busy start.
void BM_PwStepBusySecond(benchmark::State& state) {
    ResetPowder();
    kFillers[state.range(0)]();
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
BENCHMARK(BM_PwStepBusySecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
