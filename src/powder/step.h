// One step of the powder automaton: heat conduction (powder/heat.h), phase
// changes, material rules and movement by state of matter (powder/rules.h,
// powder/movement.h) and explosions (powder/blasts.h; its queue is `powder.pBooms`); and the changes of a cell that they share.
#pragma once

#include <array>
#include <cstdint>

#include "powder/blasts.h"
#include "powder/elements.h"

// Advances the sandbox by one step.
void PwStep();
// Turns cell (x, y) into element `to` (0 empties it), with the life, heat and
// blast that the change brings.
void PwTransform(int x, int y, int to);
// Sets cell (x, y) on fire; an explosive detonates instead.
void PwIgnite(int x, int y);

// Empties every cell and forgets pending explosions ("Tout effacer", key C).
void PwClear();
// Number of cells of each element, index 0 (empty) to 29.
std::array<int32_t, kPElements> PwCountCells();

// The powder engine's one reset: empty grid, generator seed, step counter, no
// pending blast.
void ResetPowder();
