#include "app/host_state.h"

#include <algorithm>
#include <cmath>

#include "app/frame.h"
#include "kit/widgets.h"
#include "platform/platform.h"

bool quitFlag = false;
int64_t g_frames = 0;

int32_t DpiScaleForDensity(double dpi) {
    if (!(dpi > 0)) dpi = kDefaultDpi;
    if (dpi >= 240) return 3;
    if (dpi >= 144) return 2;
    return 1;
}

void NoteFrameTime(double elapsed) {
    g_dt = std::min(elapsed, kMaxFrameDt);
    // The rate uses the unclamped time so that a stall shows as a dip.
    g_fps = 0.9 * g_fps + 0.1 / elapsed;
}

void RunFrame() {
    ui.nowMs = Plat().TickMs();
    Frame();
    ++g_frames;
}

void ResetHostState() {
    g_dt = 1.0 / 60;
    g_fps = 60;
    quitFlag = false;
    g_frames = 0;
}
