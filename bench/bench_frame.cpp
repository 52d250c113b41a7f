// One whole frame of the desktop at 1280 x 772 with the default windows open
// and the solar system running (the laboratory's viewport is not drawn here).
#include <benchmark/benchmark.h>

#include "app/frame.h"
#include "app/reset.h"
#include "desktop/commands.h"
#include "desktop/desktop.h"
#include "desktop/menu.h"
#include "desktop/modal.h"
#include "desktop/taskbar.h"
#include "desktop/windows.h"
#include "desktop/wm.h"
#include "documents/builtin.h"
#include "documents/measures_recorder.h"
#include "kit/surface.h"
#include "kit/widgets.h"
#include "physics/history.h"
#include "physics/world.h"
#include "platform/headless_platform.h"
#include "platform/utf8.h"
#include "session/state.h"

#include <stdlib.h>

#include <filesystem>

namespace {

constexpr int32_t kFramesPerMinute = 3600;

void StartDesktop() {
    ResetProgram();
    surface.cw = 1280;
    surface.ch = 772;
    surface.scale = 1;
    MakeBackbuffer();
    LayoutDefault();
    LoadScene(1);
    in.mx = 600;
    in.my = 400;
}

void BM_FrameSceneOneRunning(benchmark::State& state) {
    StartDesktop();
    for (auto _ : state) Frame();
    benchmark::DoNotOptimize(surface.px[0]);
}
BENCHMARK(BM_FrameSceneOneRunning)->Unit(benchmark::kMicrosecond);

// The same with "Enregistrer les mesures" running, one row every Arg milliseconds of
// simulated time (100: the default; 10: the finest, about two rows a frame), into a
// temporary documents folder; the file's size limit is lifted so that every frame writes.
void BM_FrameRecording(benchmark::State& state) {
    char folder[] = "/tmp/gvl-bench-XXXXXX";
    HeadlessPlatform platform;
    platform.documentsDir = WidenUtf8(mkdtemp(folder));
    SetPlatform(&platform);
    StartDesktop();
    StartRecording(double(state.range(0)) / 1000);
    recorder.capBytes = UINT64_MAX;
    for (auto _ : state) Frame();
    benchmark::DoNotOptimize(surface.px[0]);
    state.counters["rows"] = double(recorder.rows);
    StopRecording();
    SetPlatform(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FrameRecording)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond);

// The same with the camera following the centre of mass of the nine bodies.
void BM_FrameFollowingTheCentreOfMass(benchmark::State& state) {
    StartDesktop();
    RunCmd(kCmdFollowCentre);
    for (auto _ : state) Frame();
    benchmark::DoNotOptimize(surface.px[0]);
}
BENCHMARK(BM_FrameFollowingTheCentreOfMass)->Unit(benchmark::kMicrosecond);

// Paused, so the frame is the drawing and the energy sampling alone.
void BM_FramePaused(benchmark::State& state) {
    StartDesktop();
    lab.running = false;
    for (auto _ : state) Frame();
    benchmark::DoNotOptimize(surface.px[0]);
}
BENCHMARK(BM_FramePaused)->Unit(benchmark::kMicrosecond);

// The Monitor's drift graph after a minute of Verlet and a minute of Euler: a long run and
// the previous method's curve drawn beside it.
void BM_FrameDriftGraphAfterTwoMinutes(benchmark::State& state) {
    StartDesktop();
    RunCmd(kCmdDriftGraph);
    for (int32_t i = 0; i < 2 * kFramesPerMinute; ++i) {
        if (i == kFramesPerMinute) world.integrator = 0;
        Frame();
    }
    for (auto _ : state) Frame();
    benchmark::DoNotOptimize(surface.px[0]);
}
BENCHMARK(BM_FrameDriftGraphAfterTwoMinutes)->Unit(benchmark::kMicrosecond);

// Every window open, the Start menu open and a message box on top.
void BM_FrameEverythingOpen(benchmark::State& state) {
    StartDesktop();
    for (int32_t id = 0; id < kWinCount; ++id) OpenWin(id);
    menuState.pop.kind = kMenuStart;
    BuildStartMenu();
    FinishPopup(2, 743, true);
    ShowMsg(L"Commandes", L"Une ligne\nDeux lignes", 0);
    for (auto _ : state) Frame();
    benchmark::DoNotOptimize(surface.px[0]);
}
BENCHMARK(BM_FrameEverythingOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
