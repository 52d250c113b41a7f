/*
 * Clears the world, then its history, back to start-up state.
 */
#include "physics/reset.h"

#include "physics/history.h"
#include "physics/world.h"

void ResetPhysics() {
    ResetWorld();
    ResetHistory();
}
