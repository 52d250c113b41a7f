// The calculator window: the display, its memory and operation marks, the
// keypad and the angle-unit button. Typed keys arrive through calcKeys.
#pragma once

#include "desktop/windows.h"

// Feeds the keys typed since the last frame, then draws and runs the window.
void DrawCalc(Win& w);

void InstallCalcWindow();
