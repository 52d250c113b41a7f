#include "physics/world.h"

World world;

void ResetWorld() { world = World{}; }
