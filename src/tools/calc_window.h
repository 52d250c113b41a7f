// The calculator window: the display, its memory and operation marks, the
// keypad and the angle-unit button. Typed keys arrive through calc.calcKeys.
#pragma once

#include "desktop/windows.h"

struct DumpOut;

// Feeds the keys typed since the last frame, then draws and runs the window.
void DrawCalc(Win& w);

// Dump line "calc": the display as one bare token, then the operands, operation and flags.
void DumpCalc(DumpOut& out);
