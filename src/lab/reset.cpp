#include "lab/reset.h"

#include "lab/monitor_window.h"
#include "lab/viewport.h"
#include "lab/viewport_bodies.h"

void ResetLab() {
    ResetViewport();
    labelBoxes.clear();
    ResetMonitor();
}
