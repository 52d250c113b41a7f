// The selected body and the one way a body leaves the world.
#pragma once

#include <cstdint>

#include "physics/world.h"

// The body `lab.selId` names, or nullptr when nothing is selected or it is gone.
Body* SelectedBody();

// Whether a removal can be stepped back over.
enum class History : bool { Skip, Record };

// Removes body `id` from the world and clears the selection if it named it;
// false when there is no such body. With History::Record the state before is
// pushed onto the history first, whether or not the body is found.
bool RemoveBody(int32_t id, History history);
