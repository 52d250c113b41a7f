// The powder step's heat pass: conduction between neighbouring cells and loss
// to the ambient air through open sides.
#pragma once

// Exchanges heat once across every pair of neighbouring cells, in scan order,
// then relaxes each non-empty cell towards the ambient temperature and clamps it.
void PwHeatPass();
