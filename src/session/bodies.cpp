#include "session/bodies.h"

#include "physics/history.h"
#include "session/state.h"

Body* SelectedBody() { return FindBody(world, lab.selId); }

bool RemoveBody(int32_t id, History history) {
    if (history == History::Record) HistPush();
    const Body* body = FindBody(world, id);
    if (!body) return false;
    world.bodies.erase(world.bodies.begin() + (body - world.bodies.data()));
    if (lab.selId == id) lab.selId = 0;
    // The user's removal, unlike a merge, starts a new run.
    InvalidateEnergyRef();
    return true;
}
