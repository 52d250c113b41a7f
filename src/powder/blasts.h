// Explosions of the powder sandbox: the queue of pending blasts and the pass
// that sets them off at the end of a step.
#pragma once

#include <cstdint>
#include "powder/elements.h"
#include "powder/grid.h"

constexpr int32_t kGunpowderBlast = 5;
constexpr int32_t kNitroBlast = 9;
constexpr int kMaxBoomsPerStep = 400;  // a longer chain reaction is cut off here

// Whether an element detonates instead of burning.
inline bool PIsExplosive(int type) { return type == kPGunpowder || type == kPNitro; }
// Queues the blast of an explosive of element `type` at (x, y).
void PQueueBoom(int x, int y, int type);
// Sets off the queued blasts, and those they queue in turn, up to kMaxBoomsPerStep; empties the queue.
void PwExplosionPass();
// Forgets every pending blast and the cells the last blast threw.
void PwForgetBlasts();
