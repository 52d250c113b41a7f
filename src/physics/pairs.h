// Pair-force kernels behind World::accel. Several implementations of the same
// sum exist because the pair loop dominates the program's run time; the best
// one the processor supports is chosen on first use.
#pragma once

#include <vector>

#include "physics/world.h"

enum class PairPath {
    Plain,     // the straightforward loop, pair by pair in list order
    Portable,  // structure-of-arrays blocked loop in plain C++
    Avx2,      // 4 lanes, AVX2 + FMA
    Avx512,    // 8 lanes, AVX-512F/VL/DQ
    Simd128,   // 2 lanes, WebAssembly 128-bit SIMD
};

// Below this many bodies the plain loop beats the set-up of the blocked kernels.
constexpr int kPairPlainBelow = 8;

bool PairPathSupported(PairPath path);
// Fastest path this processor runs.
PairPath BestPairPath();
// The path World::accel uses from now on; an unsupported choice falls back to the best one.
void SetPairPath(PairPath path);
PairPath CurrentPairPath();
const char* PairPathName(PairPath path);

// Adds the pair accelerations of the world `w` (its switches and constants,
// the masses and charges in w.masses / w.charges) to `out`, through `path`.
// A pair contributes nothing when its softened squared distance is zero or not
// finite, so that coincident bodies without softening cannot produce 0/0.
void AddPairAccel(World& w, PairPath path, const std::vector<V2>& pos, const std::vector<V2>& vel,
                  std::vector<V2>& out);

// ep plus the pair terms of the potential energy of w (gravity −G·m·m'/D, Coulomb
// k·q·q'/D with the softened distance D; a pair at D = 0 counts nothing), through
// `path`: Plain adds them pair by pair in list order, the others agree with it to about 1e-15 relative.
double AddPairPotential(const World& w, PairPath path, double ep);

// 1/m, or 0 for a massless body: electric forces then leave it alone instead of
// giving it an infinite acceleration.
double SafeInverseMass(double m);
