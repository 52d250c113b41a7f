// The start forces of a Verlet step in a large world, taken from its predecessor's end
// forces (World::verletEnd) when only a few bodies changed in between (a merge, a bounce, a
// wall, an anchor put back, an edit): every unchanged body keeps its remembered force, minus
// the pulls of the bodies that left or moved and plus those of the bodies that arrived or
// moved, and the new bodies' forces are summed in full. That costs n·k pairs for k changed
// bodies instead of n²/2. The result agrees with a full sum to rounding, not bit for bit, so
// it serves only worlds of the size whose sums are cut in two (kPairPartsFrom), where the
// last bits are already the two-part sum's; the work and its order depend on the world
// alone, so the result never depends on the cores or on timing.
#pragma once

#include <cstddef>
#include <vector>

#include "physics/world.h"

// True when `out` now holds the accelerations World::accel would give for `pos` (the world's
// masses, charges and laws) to rounding, derived from w.verletEnd; false, `out` unspecified,
// when the caller must sum every pair: a small world, a law that reads velocities or other
// laws, constants or pair path than the remembered ones, or too many changed bodies for the
// correction to pay.
bool CorrectRememberedForces(World& w, const std::vector<V2>& pos, std::vector<V2>& out);

// The widest vector, in lanes, the corrections may use (2, 4, 8, or 0 for the processor's
// widest): every width gives the same bits, which the tests check by choosing one.
void SetCorrectionWidth(size_t lanes);
