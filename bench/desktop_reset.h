// Puts every program-wide record the desktop benchmarks touch back to its
// start-up state, with the headless platform installed.
#pragma once

#include "app/frame.h"
#include "app/reset.h"
#include "desktop/desktop.h"
#include "desktop/menu.h"
#include "desktop/modal.h"
#include "desktop/windows.h"
#include "kit/surface.h"
#include "kit/widgets.h"
#include "lab/viewport.h"
#include "physics/history.h"
#include "physics/world.h"
#include "platform/headless_platform.h"
#include "platform/platform.h"
#include "session/state.h"

inline void ResetBenchDesktop(HeadlessPlatform& platform) {
    SetPlatform(&platform);
    ResetProgram();
}
