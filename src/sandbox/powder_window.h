// The powder window (window 9): tool bar, element palette and the board where
// the sandbox runs and is painted with the mouse.
#pragma once

#include <cstdint>

#include "desktop/windows.h"
#include "kit/scroll.h"
#include "powder/elements.h"

struct DumpOut;

constexpr double kPSpeedMin = 1, kPSpeedMax = 4;
constexpr double kPBrushMin = 1, kPBrushMax = 30;

// Window state; it outlives closing or minimising the window.
struct PowderWindowState {
    bool pRun = true;            // the sandbox advances while the window is shown
    double pSpeed = kPSpeedMin;  // steps per frame, 1..4, rounded to the nearest whole step
    int32_t pL = kPSand;         // element (1..29) or tool (100..102) of the left button
    int32_t pR = kPToolErase;    // the same for the right button
    int32_t pLx = -1, pLy = -1;  // cell painted last in the current stroke; -1 none
    bool pHeatView = false;      // temperatures instead of material colours
    int32_t pDrawing = 0;        // stroke: 0 none, 1 left button, 2 right button
    Scroll pScroll;              // palette scroll position
    double pBrush = 4;           // brush radius in cells, kPBrushMin..kPBrushMax
    bool pSquare = false;        // square brush instead of a disc
};
extern PowderWindowState powderWindow;

// Steps one running frame takes at the speed v.
int32_t PStepsPerFrame(double v);
// The display name of an element or a tool ("Gomme"...).
const wchar_t* PChoiceName(int32_t what);

// The sandbox runs if it was paused, pauses if it ran.
void TogglePowderRun();
// Pauses the sandbox and takes one step.
void StepPowderOnce();

// The contents routine: draws the window and reacts to this frame's input.
void DrawPowder(Win& w);
// Start-up values of the window state (the grid itself is ResetPowder's).
void ResetPowderWindow();

// Dump lines "powder" (the controls, brush, step counter and generator) and "cells" (count per element).
void DumpPowder(DumpOut& out);
