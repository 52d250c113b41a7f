/*
 * Turns a time speed into the step count and step length of one running frame. The rule picks a
 * count, the user's shift doubles or halves it, and StepTime divides the frame's time by the
 * result. The text functions format these values for the controls.
 */
#include "session/time_step.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "physics/laws.h"

TimeStepChoice timeStep;

namespace {

constexpr int32_t kTextLen = 80;

}  // namespace

int32_t RuleSubSteps(double timeScale) {
    // At timeScale 1, 200 × 1/60 = 3.33 rounds up to 4 steps, so dt = 1/60 / 4 ≈ 4.17 ms.
    const double n = std::ceil(kStepsPerSecond * (timeScale / kFramesPerSecond));
    // Written so that a time scale that is not a number takes the single step.
    if (!(n > 1)) return 1;
    if (n >= kMaxSubSteps) return kMaxSubSteps;
    return int32_t(n);
}

int32_t SubSteps(double timeScale) {
    const int32_t rule = RuleSubSteps(timeScale);
    // Clamped again here, so a shift stored outside ShiftTimeStep still stays within 1/8..8.
    const int32_t shift = std::clamp(timeStep.shift, -kMaxStepShift, kMaxStepShift);
    if (shift >= 0) return rule << shift;
    // A frame cannot take less than one step: coarser than that, dt stays the frame's time.
    const int32_t div = 1 << -shift;
    // Rounds up: rule 5 with shift -2 gives (5 + 3) / 4 = 2 steps.
    return (rule + div - 1) / div;
}

double FrameTime(double timeScale) { return timeScale / kFramesPerSecond; }

double StepTime(double timeScale) { return FrameTime(timeScale) / SubSteps(timeScale); }

void ShiftTimeStep(int32_t delta) {
    timeStep.shift = std::clamp(timeStep.shift + delta, -kMaxStepShift, kMaxStepShift);
}

std::wstring TimeStepFactorText(int32_t shift) {
    if (shift == 0) return L"dt";
    if (shift > 0) return L"dt/" + std::to_wstring(1 << shift);
    return std::to_wstring(1 << -shift) + L" dt";
}

std::wstring TimeStepText(double timeScale) {
    wchar_t text[kTextLen];
    const int32_t n = SubSteps(timeScale);
    std::swprintf(text, kTextLen, L"dt = %.3g ms, %d pas par image", StepTime(timeScale) * 1000, n);
    return text;
}

void ResetTimeStep() { timeStep = TimeStepChoice{}; }

std::wstring IntegratorName(int32_t integrator) {
    constexpr const wchar_t* kNames[kIntegrators] = {L"Euler explicite", L"Euler semi-implicite", L"Verlet vitesse",
                                                     L"Runge-Kutta 4"};
    return integrator >= 0 && integrator < kIntegrators ? kNames[integrator] : L"?";
}
