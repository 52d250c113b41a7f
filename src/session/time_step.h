// The simulated time a running frame advances and how finely it is cut: the
// frame driver steps by it, and the Monitor and the graph name it.
#pragma once

#include <cstdint>

constexpr int32_t kStepsPerSecond = 200;  // the sub-step rule aims at dt <= 1/200 simulated second
constexpr int32_t kMaxSubSteps = 64;
constexpr int32_t kFramesPerSecond = 60;  // each running frame advances timeScale / 60 simulated seconds

// Calls of World::step in one running frame: ceil(200 * timeScale / 60) held to 1..64.
int32_t SubSteps(double timeScale);
// The simulated time of one running frame: timeScale / 60.
double FrameTime(double timeScale);
// The time step of one call of World::step: FrameTime / SubSteps.
double StepTime(double timeScale);
