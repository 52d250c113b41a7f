/*
 * Resets the lab windows: the viewport, then the monitor's timed turns and its last drawn graph.
 */
#include "lab/reset.h"

#include "lab/monitor_window.h"
#include "lab/viewport.h"

void ResetLab() {
    ResetViewport();
    ResetMonitor();
}
