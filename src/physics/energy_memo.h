// The global quantities of World::energy kept with what they were computed from,
// so that a frame whose world has not changed (paused, nothing edited) does not
// pay the sum over every pair of bodies again.
#pragma once

#include <vector>

#include "physics/world.h"

// The six outputs of World::energy, in its order.
struct EnergySample {
    double ek = 0, ep = 0, L = 0, px = 0, py = 0, mass = 0;
};

struct EnergyMemo {
    std::vector<double> inputs;  // the laws and each body's m, q, x, y, vx, vy when `value` was computed
    std::vector<double> fresh;   // the same read this time; kept to reuse its storage
    EnergySample value;
};

// Sets memo.value to the quantities of w, recomputing them only when something
// they depend on changed since the last call (compared bit for bit). True when recomputed.
bool MeasureEnergy(const World& w, EnergyMemo& memo);
