// The per-frame driver: routes the mouse, advances the simulation, samples the
// energy statistics and redraws the whole desktop.
#pragma once

#include <cstdint>

#include "desktop/windows.h"
#include "physics/world.h"

extern double g_dt;   // real duration of the last frame, s, at most 0.1 (written by the host)
extern double g_fps;  // smoothed frame rate (written by the host)

constexpr int32_t kStepsPerSecond = 200;  // the sub-step rule aims at dt <= 1/200 simulated second
constexpr int32_t kMaxSubSteps = 64;
constexpr int32_t kFramesPerSecond = 60;  // each running frame advances timeScale / 60 simulated seconds

// A window's contents routine: draws inside the window (given its whole
// rectangle, frame included) and reacts to this frame's input. The drawing is
// already clipped to the client rectangle. The body-properties window's
// routine brackets its content in its own scroll area.
using WinContents = void (*)(Win& w);
// One routine per window id, empty until the window's owner installs it.
extern WinContents winContents[kWinCount];
// Run at the start of every frame, before anything is drawn: the body editor
// opens or closes its window to follow the selection and the pause.
extern void (*updateEditorHook)();

// One whole frame. The input state `in` holds this frame's mouse, edges and text.
void Frame();

// Calls of World::step in one running frame: ceil(200 * timeScale / 60) held to 1..64.
int32_t SubSteps(double timeScale);
// One frame's worth of simulated time: a history snapshot, the sub-steps and one trail point per body.
void AdvanceTime();
// Fills `stats` with this frame's quantities, restarting the reference when the configuration changed.
void SampleEnergy();
// Empties the content table and the editor hook, and restores g_dt and g_fps.
void ResetFrame();
