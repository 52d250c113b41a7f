#include <benchmark/benchmark.h>

#include "powder_scenes.h"

namespace {

using namespace powder_scenes;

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
    powder.pFrame = static_cast<int32_t>(state.range(1));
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
    state.counters["us_per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * steps,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_PwStepBusySecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
