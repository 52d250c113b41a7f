// Explosions of the powder sandbox: the queue of pending blasts and the pass
// that sets them off at the end of a step.
#pragma once

#include <cstdint>
#include <vector>

#include "powder/elements.h"

// A pending explosion centred on cell (x, y).
struct Boom {
    int32_t x, y;
    int32_t radius;  // cells; the blast reaches twice as far
};

constexpr int32_t kGunpowderBlast = 5;
constexpr int32_t kNitroBlast = 9;
constexpr int kMaxBoomsPerStep = 400;  // a longer chain reaction is cut off here

extern std::vector<Boom> pBooms;  // explosions queued during the current step

// Whether an element detonates instead of burning.
inline bool PIsExplosive(int type) { return type == kPGunpowder || type == kPNitro; }
// Queues the blast of an explosive of element `type` at (x, y).
void PQueueBoom(int x, int y, int type);
// Sets off the queued blasts, and those they queue in turn, up to kMaxBoomsPerStep; empties the queue.
void PwExplosionPass();
// Forgets every pending blast and the cells the last blast threw.
void PwForgetBlasts();
