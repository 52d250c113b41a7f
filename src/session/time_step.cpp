#include "session/time_step.h"

#include <cmath>

int32_t SubSteps(double timeScale) {
    const double n = std::ceil(kStepsPerSecond * (timeScale / kFramesPerSecond));
    // Written so that a time scale that is not a number takes the single step.
    if (!(n > 1)) return 1;
    if (n >= kMaxSubSteps) return kMaxSubSteps;
    return int32_t(n);
}

double FrameTime(double timeScale) { return timeScale / kFramesPerSecond; }

double StepTime(double timeScale) { return FrameTime(timeScale) / SubSteps(timeScale); }
