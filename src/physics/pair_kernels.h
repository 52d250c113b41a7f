// Internal to the physics engine: the structure-of-arrays view that the
// blocked pair kernels share, and their entry points.
#pragma once

#include <cstddef>

// Slots past n are padding filled with NaN positions: a vector that runs over
// the end then meets pairs that do not count, so no loop needs a scalar tail.
constexpr size_t kPairPad = 8;

struct PairArrays {
    size_t n = 0;
    const double* x = nullptr;
    const double* y = nullptr;
    const double* vx = nullptr;
    const double* vy = nullptr;
    const double* gm = nullptr;  // G·m
    const double* q = nullptr;   // charge
    const double* cq = nullptr;  // −k·q/m
    double* ax = nullptr;        // zeroed on entry, n + kPairPad long
    double* ay = nullptr;
    double eps2 = 0;             // softening squared
    double relK = 0;             // 3/c², the weight of the precession term
    bool gravity = false, relativity = false, coulomb = false;
};

// One pair through the same formulas as the vector lanes, for the pairs inside a block of rows.
void PairOne(const PairArrays& a, size_t i, size_t j);

void PairRowsPortable(const PairArrays& a);
void PairRowsAvx2(const PairArrays& a);
void PairRowsAvx512(const PairArrays& a);
bool CpuHasAvx2();
bool CpuHasAvx512();
