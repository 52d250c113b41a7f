// The powder window's contents at scale 2 (the default window on a 1280 x 800
// screen) over a grid three-quarters full of a reacting mixture. Target: four
// steps and the drawing of one frame under 6 ms.
#include <benchmark/benchmark.h>

#include "app/reset.h"
#include "desktop/windows.h"
#include "desktop/wm.h"
#include "kit/kit.h"
#include "powder/grid.h"
#include "powder/step.h"
#include "powder_scenes.h"
#include "sandbox/powder_board.h"
#include "sandbox/powder_window.h"

namespace {

using namespace powder_scenes;

// The desktop and the window as the frame cycle prepares them, the mouse on the board.
Win& PrepareWindow() {
    ResetProgram();
    surface.cw = 1280;
    surface.ch = 772;
    MakeBackbuffer();
    LayoutDefault();
    InitFonts();
    Win& w = windowTable.wins[kWinPowder];
    w.open = true;
    const Rect& r = w.rect;
    const PBoard b = PBoardLayout({r.l + 198, r.t + 59, r.r - 8, r.b - 8});
    in.mx = b.ox + 400;
    in.my = b.oy + 240;
    FillBlobs();
    return w;
}

void DrawOnce(Win& w) {
    ui.hover = true;
    ui.next = 0;
    ui.base = 9000;
    drawing.winClip = ClientRect(w);
    ui.clip = false;
    ApplyUiClip();
    DrawPowder(w);
    ClearClip();
}

// Drawing alone (paused): arg 0 material colours, 1 heat view.
void BM_DrawPowderPaused(benchmark::State& state) {
    Win& w = PrepareWindow();
    powderWindow.pRun = false;
    powderWindow.pHeatView = state.range(0) != 0;
    const Snapshot start = Take();
    DrawOnce(w);
    for (auto _ : state) {
        state.PauseTiming();
        Restore(start);
        state.ResumeTiming();
        DrawOnce(w);
    }
}
BENCHMARK(BM_DrawPowderPaused)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One running frame at the top speed, always from the same busy start.
void BM_DrawPowderFourSteps(benchmark::State& state) {
    Win& w = PrepareWindow();
    powderWindow.pRun = true;
    powderWindow.pSpeed = 4;
    const Snapshot start = Take();
    for (auto _ : state) {
        state.PauseTiming();
        Restore(start);
        state.ResumeTiming();
        DrawOnce(w);
    }
}
BENCHMARK(BM_DrawPowderFourSteps)->Unit(benchmark::kMillisecond);

// One second of running frames at the top speed, as the grid settles and burns.
void BM_DrawPowderFourStepsSecond(benchmark::State& state) {
    Win& w = PrepareWindow();
    powderWindow.pRun = true;
    powderWindow.pSpeed = 4;
    const Snapshot start = Take();
    const int frames = 60;
    for (auto _ : state) {
        state.PauseTiming();
        Restore(start);
        state.ResumeTiming();
        for (int i = 0; i < frames; ++i) DrawOnce(w);
    }
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * frames,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawPowderFourStepsSecond)->Unit(benchmark::kMillisecond);

}  // namespace
