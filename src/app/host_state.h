// Host-wide values of the main loop and the display-mode switch, shared by the
// SDL2 front end and the headless runner so both pace and measure frames alike.
#pragma once

#include <cstdint>

#include "app/frame.h"

// The main loop's values and the frame timing. Frame hands the timing down to the layers
// below in `ui` (kit/widgets.h), which may not look up here.
struct HostState {
    bool quitFlag = false;  // the main loop ends after the current pass
    int64_t frames = 0;     // frames run since start-up
    double dt = 1.0 / 60;   // real duration of the last frame, s, at most kMaxFrameDt
    double fps = 60;        // smoothed frame rate
};
extern HostState hostState;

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

// One pass of the frame cycle, counted in hostState.frames; hostState.dt and hostState.fps are set before it.
void RunFrame();

// hostState = HostState{}.
void ResetHostState();
