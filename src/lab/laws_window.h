// The Laws window (window 3): the reference card of the simulated laws, cut at
// the bottom of its client area; it has no controls and no scrolling.
#pragma once

#include "desktop/windows.h"

// The contents routine.
void DrawLaws(Win& w);
