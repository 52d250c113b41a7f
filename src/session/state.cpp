/*
 * Holds the one Laboratory record and the body-limit message, which ShowBodyLimit puts in the
 * viewport for four seconds.
 */
#include "session/state.h"

#include "physics/world.h"

Laboratory lab;

namespace {

constexpr double kBodyLimitSeconds = 4;

}  // namespace

void ResetLabState() { lab = Laboratory{}; }

std::wstring BodyLimitText() {
    return L"Trop de corps : Gravilune en accepte au plus " + std::to_wstring(kMaxBodies) + L".";
}

void ShowBodyLimit() {
    lab.hudMsg = BodyLimitText();
    lab.hudT = kBodyLimitSeconds;
}
