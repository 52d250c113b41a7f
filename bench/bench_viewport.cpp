// The frame the user watches: the whole desktop at 1280 x 772 with the
// Laboratory, properties and Monitor windows, for the spiral galaxy (241
// bodies) with trails, lensing and the grid on, and for the black hole with
// lensing. Targets: the drawing under 4 ms, the whole frame with the physics
// at time speed x1 under 8 ms.
//
//   BM_Frame         one whole Frame while time runs (physics included)
//   BM_FramePaused   one whole Frame while time is stopped: routing, energy
//                    sampling and drawing every window
//   BM_Viewport      DrawViewport alone over the Laboratory's viewport
#include <benchmark/benchmark.h>

#include "app/frame.h"
#include "app/window_contents.h"
#include "desktop/desktop.h"
#include "desktop/menu.h"
#include "desktop/modal.h"
#include "desktop/windows.h"
#include "desktop/wm.h"
#include "desktop_reset.h"
#include "documents/builtin.h"
#include "kit/draw.h"
#include "kit/font.h"
#include "kit/surface.h"
#include "kit/widgets.h"
#include "lab/lab_window.h"
#include "lab/laws_window.h"
#include "lab/monitor_window.h"
#include "lab/viewport.h"
#include "physics/history.h"
#include "physics/world.h"
#include "platform/headless_platform.h"
#include "platform/platform.h"
#include "session/state.h"
#include "tools/props_window.h"

namespace {

constexpr int kGalaxy = 4, kBlackHoleLens = 7;
constexpr int kWarmFrames = 200;  // fills every trail

HeadlessPlatform platform;

void SetUpDesktop(int scene) {
    ResetBenchDesktop(platform);
    InstallWindowContents(kWinLab);
    InstallWindowContents(kWinProps);
    InstallWindowContents(kWinMonitor);
    InstallWindowContents(kWinLaws);
    InitFonts();
    surface.cw = 1280, surface.ch = 772, surface.scale = 1;
    MakeBackbuffer();
    LayoutDefault();
    LoadScene(scene);
    lab.show.grid = lab.show.lens = lab.show.trails = true;
    // The mouse rests over the viewport, as when the user watches.
    const Rect vp = ViewportRect(windowTable.wins[kWinLab].rect);
    in.mx = (vp.l + vp.r) / 2 + 37, in.my = (vp.t + vp.b) / 2 + 23;
    for (int i = 0; i < kWarmFrames; ++i) Frame();
}

void Report(benchmark::State& state) { state.counters["bodies"] = double(world.bodies.size()); }

void BM_Frame(benchmark::State& state) {
    SetUpDesktop(int(state.range(0)));
    for (auto _ : state) {
        Frame();
        benchmark::DoNotOptimize(surface.px[surface.W * 300 + 300]);
    }
    Report(state);
}

void BM_FramePaused(benchmark::State& state) {
    SetUpDesktop(int(state.range(0)));
    lab.running = false;
    for (auto _ : state) {
        Frame();
        benchmark::DoNotOptimize(surface.px[surface.W * 300 + 300]);
    }
    Report(state);
}

void BM_Viewport(benchmark::State& state) {
    SetUpDesktop(int(state.range(0)));
    const Rect vp = ViewportRect(windowTable.wins[kWinLab].rect);
    ui.hover = true;
    for (auto _ : state) {
        DrawViewport(vp);
        benchmark::DoNotOptimize(surface.px[surface.W * 300 + 300]);
    }
    ClearClip();
    Report(state);
}

BENCHMARK(BM_Frame)->Arg(kGalaxy)->Arg(kBlackHoleLens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePaused)->Arg(kGalaxy)->Arg(kBlackHoleLens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Viewport)->Arg(kGalaxy)->Arg(kBlackHoleLens)->Unit(benchmark::kMillisecond);

}  // namespace
