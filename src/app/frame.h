// The per-frame driver: routes the mouse, advances the simulation, samples the
// energy statistics and redraws the whole desktop.
#pragma once

#include <cstdint>

#include "desktop/windows.h"
#include "physics/world.h"
#include "session/time_step.h"

// One whole frame, timed by the last NoteFrameTime. The input state `in` holds this
// frame's mouse, edges and text.
void Frame();

// One frame's worth of simulated time: a history snapshot, the sub-steps and one trail point per body.
void AdvanceTime();
// Fills `stats` with this frame's quantities, restarting the reference when the configuration changed.
// They are summed again only when the world changed since the last frame (MeasureEnergy).
void SampleEnergy();
// Forgets the last energy sum and installs the commands (part of ResetApp).
void ResetFrame();
