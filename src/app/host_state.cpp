#include "app/host_state.h"

#include <algorithm>
#include <cmath>

#include "app/frame.h"
#include "kit/widgets.h"
#include "platform/platform.h"

HostState hostState;

int32_t DpiScaleForDensity(double dpi) {
    if (!(dpi > 0)) dpi = kDefaultDpi;
    if (dpi >= 240) return 3;
    if (dpi >= 144) return 2;
    return 1;
}

void NoteFrameTime(double elapsed) {
    hostState.dt = std::min(elapsed, kMaxFrameDt);
    // The rate uses the unclamped time so that a stall shows as a dip.
    hostState.fps = 0.9 * hostState.fps + 0.1 / elapsed;
}

void RunFrame() {
    ui.nowMs = Plat().TickMs();
    Frame();
    ++hostState.frames;
}

void ResetHostState() { hostState = HostState{}; }
