// Host-wide values of the main loop and the display-mode switch, shared by the
// SDL2 front end and the headless runner so both pace and measure frames alike.
#pragma once

#include <cstdint>

#include "app/frame.h"

// g_dt and g_fps (lab/frame.h) are written here before each frame.
extern bool quitFlag;     // the main loop ends after the current pass
extern int64_t g_frames;  // frames run since start-up

constexpr double kFrameInterval = 0.016;  // at most one frame per 16 ms
constexpr double kMaxFrameDt = 0.1;       // a stall (window dragged, debugger) counts as 0.1 s
constexpr double kDefaultDpi = 96;        // assumed when the display does not report its density

// Largest display scale a screen of `dpi` horizontal pixels per inch allows: 1, 2 or 3.
// A density that is unknown (zero, negative, not a number) counts as kDefaultDpi.
int32_t DpiScaleForDensity(double dpi);

// Whether `elapsed` seconds since the last frame are enough for the next one.
inline bool FrameDue(double elapsed) { return elapsed >= kFrameInterval; }
// Records a frame that came `elapsed` seconds after the previous one (elapsed > 0).
void NoteFrameTime(double elapsed);

// One pass of the frame cycle, counted in g_frames; g_dt and g_fps are set before it.
void RunFrame();

void ResetHostState();
