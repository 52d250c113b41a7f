// The per-frame driver: routes the mouse, advances the simulation, samples the
// energy statistics and redraws the whole desktop.
#pragma once

#include <cstdint>

#include "desktop/windows.h"
#include "physics/world.h"

constexpr int32_t kStepsPerSecond = 200;  // the sub-step rule aims at dt <= 1/200 simulated second
constexpr int32_t kMaxSubSteps = 64;
constexpr int32_t kFramesPerSecond = 60;  // each running frame advances timeScale / 60 simulated seconds

// One whole frame. The input state `in` holds this frame's mouse, edges and text.
void Frame();

// Calls of World::step in one running frame: ceil(200 * timeScale / 60) held to 1..64.
int32_t SubSteps(double timeScale);
// One frame's worth of simulated time: a history snapshot, the sub-steps and one trail point per body.
void AdvanceTime();
// Fills `stats` with this frame's quantities, restarting the reference when the configuration changed.
// They are summed again only when the world changed since the last frame (MeasureEnergy).
void SampleEnergy();
// Forgets the last energy sum and installs the commands (part of ResetApp).
void ResetFrame();
