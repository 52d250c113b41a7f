// The simulated time a running frame advances and how finely it is cut: the
// frame driver steps by it, and the Monitor and the graph name it. The rule
// sets the sub-steps from the time speed; the user's choice multiplies or
// divides them by 2, 4 or 8 around it, so that one lesson can compare dt and dt/2.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t kStepsPerSecond = 200;  // the sub-step rule aims at dt <= 1/200 simulated second
constexpr int32_t kMaxSubSteps = 64;      // the rule's cap; the user's finer choices multiply past it
constexpr int32_t kFramesPerSecond = 60;  // each running frame advances timeScale / 60 simulated seconds
constexpr int32_t kMaxStepShift = 3;      // the user's factor goes from 1/8 to 8

// The user's choice of time step, for the run: the sub-steps of the rule times 2^shift.
struct TimeStepChoice {
    int32_t shift = 0;  // -kMaxStepShift..kMaxStepShift: positive cuts dt finer, negative coarser
};
extern TimeStepChoice timeStep;

// Calls of World::step in one running frame by the rule alone: ceil(200 * timeScale / 60) held to 1..64.
int32_t RuleSubSteps(double timeScale);
// The calls in one running frame with the user's choice applied: the rule's times 2^shift
// (at most 64 * 8), or divided by 2^-shift rounded up (at least one).
int32_t SubSteps(double timeScale);
// The simulated time of one running frame: timeScale / 60.
double FrameTime(double timeScale);
// The time step of one call of World::step: FrameTime / SubSteps.
double StepTime(double timeScale);

// Changes the user's factor by `delta` doublings of the sub-steps, held to -3..3.
void ShiftTimeStep(int32_t delta);
// The user's factor on dt as the controls show it: "dt", "dt/2" … "dt/8", "2 dt" … "8 dt".
std::wstring TimeStepFactorText(int32_t shift);
// "dt = 4.17 ms, 4 pas par image" at the given time speed.
std::wstring TimeStepText(double timeScale);
// The integrator's French name, as the Monitor and the measurement files give it ("?" out of range).
std::wstring IntegratorName(int32_t integrator);

void ResetTimeStep();
