// The contact pass of World::collide, kept in its textbook form as the reference
// that the grid-driven pass must match bit for bit.
#pragma once

#include "physics/world.h"

// World::collide with every pair (i, j > i) tested in index order instead of the
// grid's candidates: the same merges and bounces, in quadratic time.
void CollideByAllPairs(World& w);
