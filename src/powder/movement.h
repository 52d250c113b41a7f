// The powder step's movement pass: every cell changes phase, runs its
// element's rule or moves by its state of matter, once per step.
#pragma once

#include <cstdint>

// Visits every non-empty cell not yet marked `mark`, rows bottom up so that a
// falling cell moves once, each row in a drawn direction so that nothing
// drifts to one side; a visited or moved cell carries `mark`.
void PwMovementPass(uint8_t mark);
