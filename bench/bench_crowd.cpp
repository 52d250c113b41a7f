// How many bodies the program can hold and stay usable: one whole frame of the
// desktop at 1280 x 772 with n bodies spread over the viewport, every display
// switch on (grid, lensing, trails full, vectors, names), and the Laboratory,
// properties, Monitor, body table and body editor windows open on a selected body.
// The body limit (kMaxBodies) is chosen so that a paused frame stays under 100 ms.
//
//   BM_CrowdPaused/n        one Frame while time is stopped
//   BM_CrowdPausedEdited/n  the same while a body is dragged: the energy is summed again
//   BM_CrowdRunning/n       one Frame while time runs at speed x1 (velocity Verlet);
//                           the crowded disc merges, so fewer bodies remain (counter)
//   BM_CrowdRunningRk4x10/n the same at speed x10 under RK4
//   BM_CrowdRunning*FirstFrames/n  the same on a fixed number of frames from the start
//   BM_CrowdRunningNoContacts/n  the same first frames with collisions off: all n bodies stay
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "app/startup.h"
#include "crowd_disc.h"
#include "desktop/wm.h"
#include "desktop_reset.h"
#include "lab/lab_window.h"

namespace {

constexpr int kSettleFrames = 3;

HeadlessPlatform platform;

// n bodies on a sunflower spiral, each on a slow circular drift, with a name and a full trail.
void FillWorld(int n) {
    world.bodies.clear();
    world.nextId = n + 1;
    for (int i = 0; i < n; ++i) {
        Body b = CrowdDiscBody(i, n);
        wchar_t name[kBodyNameLen];
        std::swprintf(name, kBodyNameLen, L"Corps %d", i + 1);
        SetBodyName(b, name);
        // The ring as a run leaves it: the next point goes to slot trailHead, so the newest
        // sample is the slot before it and the oldest the slot at it.
        for (int back = 1; back <= kTrailLen; ++back) {
            const int slot = kTrailLen - back;
            b.trailX[slot] = float(b.x - 0.05 * back * b.vx);
            b.trailY[slot] = float(b.y - 0.05 * back * b.vy);
        }
        b.trailCount = kTrailLen;
        b.trailHead = 0;
        world.bodies.push_back(b);
    }
}

void SetUpCrowd(int n) {
    ResetBenchDesktop(platform);
    StartOptions start;
    start.seed = 1;
    StartUp(start);
    FillWorld(n);
    lab.show.grid = lab.show.lens = lab.show.trails = lab.show.vectors = lab.show.names = true;
    lab.show.trailLen = kTrailLen;
    for (int id : {kWinProps, kWinMonitor, kWinTable}) OpenWin(id);
    lab.selId = world.bodies[size_t(n / 2)].id;
    const Rect vp = ViewportRect(windowTable.wins[kWinLab].rect);
    in.mx = (vp.l + vp.r) / 2 + 37, in.my = (vp.t + vp.b) / 2 + 23;
    lab.running = false;
    for (int i = 0; i < kSettleFrames; ++i) Frame();  // the editor opens on the selection
}

// Frames until the benchmark has its measure; `edit` runs before each one.
template <typename Edit>
void MeasureFrames(benchmark::State& state, Edit edit) {
    for (auto _ : state) {
        edit();
        Frame();
        benchmark::DoNotOptimize(surface.px[surface.W * 300 + 300]);
    }
    state.counters["bodies"] = double(world.bodies.size());
}

void BM_CrowdPaused(benchmark::State& state) {
    SetUpCrowd(int(state.range(0)));
    MeasureFrames(state, [] {});
}

// Paused while the user drags a body: the world changes, so the energy is summed again.
void BM_CrowdPausedEdited(benchmark::State& state) {
    SetUpCrowd(int(state.range(0)));
    Body& dragged = world.bodies[size_t(state.range(0) / 2)];
    MeasureFrames(state, [&dragged] { dragged.x += 0.5; });
}

void BM_CrowdRunning(benchmark::State& state) {
    SetUpCrowd(int(state.range(0)));
    lab.running = true;
    MeasureFrames(state, [] {});
}

// Collisions off ("Aucune"): the disc keeps all its bodies, the cost of a lasting large world.
void BM_CrowdRunningNoContacts(benchmark::State& state) {
    SetUpCrowd(int(state.range(0)));
    world.collisions = 0;
    lab.running = true;
    MeasureFrames(state, [] {});
}

// The same at speed x10 under RK4: 34 sub-steps of four force evaluations each.
void BM_CrowdRunningRk4x10(benchmark::State& state) {
    SetUpCrowd(int(state.range(0)));
    world.integrator = 3;
    world.timeScale = 10;
    lab.running = true;
    MeasureFrames(state, [] {});
}

// CPU is the whole process's, so that it counts the pair sums' second thread (physics/pair_parts.h).
BENCHMARK(BM_CrowdPaused)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_CrowdPausedEdited)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_CrowdRunning)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_CrowdRunningRk4x10)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The disc merges as it runs, so a run of more frames averages over fewer bodies, and a faster
// build would be timed on an emptier world. The first kComparedFrames frames from the start are
// the same world on every build and machine: the fair figure for a before and after.
constexpr int kComparedFrames = 10;
// The sizes and the fixed number of frames every first-frames comparison runs.
void FirstFramesAtEverySize(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(5000)->Arg(10000)->Iterations(kComparedFrames)->Unit(benchmark::kMillisecond);
    b->MeasureProcessCPUTime();
}
BENCHMARK(BM_CrowdRunning)->Name("BM_CrowdRunningFirstFrames")->Apply(FirstFramesAtEverySize);
BENCHMARK(BM_CrowdRunningNoContacts)->Apply(FirstFramesAtEverySize);
BENCHMARK(BM_CrowdRunningRk4x10)
    ->Name("BM_CrowdRunningRk4x10FirstFrames")
    ->Arg(5000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
