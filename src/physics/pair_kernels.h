// Internal to the physics engine: the structure-of-arrays view that the
// blocked pair kernels share, and their entry points.
#pragma once

#include <cmath>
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
    double eps2 = 0;  // softening squared
    double relK = 0;  // 3/c², the weight of the precession term
    bool gravity = false, relativity = false, coulomb = false;
};

// One pair through the same formulas as the vector lanes, for the pairs inside a block of rows.
void PairOne(const PairArrays& a, size_t i, size_t j);

// The same with the laws fixed at compile time, inlined into the vector kernels.
template <bool Grav, bool Rel, bool Coul>
inline void PairOneFor(const PairArrays& a, size_t i, size_t j) {
    const double dx = a.x[j] - a.x[i], dy = a.y[j] - a.y[i];
    const double s = dx * dx + dy * dy + a.eps2;
    if (!(s > 0 && s < __builtin_inf())) return;
    const double w = 1 / std::sqrt(s), w3 = w * w * w;
    double ai = 0, aj = 0;
    if constexpr (Grav) {
        double f = w3;
        if constexpr (Rel) {
            const double hw = (dx * (a.vy[j] - a.vy[i]) - dy * (a.vx[j] - a.vx[i])) * w;
            f = w3 + w3 * a.relK * hw * hw;
        }
        ai = f * a.gm[j];
        aj = f * a.gm[i];
    }
    if constexpr (Coul) {
        ai += w3 * a.cq[i] * a.q[j];
        aj += w3 * a.q[i] * a.cq[j];
    }
    a.ax[i] += ai * dx;
    a.ay[i] += ai * dy;
    a.ax[j] -= aj * dx;
    a.ay[j] -= aj * dy;
}

void PairRowsPortable(const PairArrays& a);
void PairRowsAvx2(const PairArrays& a);
void PairRowsAvx512(const PairArrays& a);
void PairRowsSimd128(const PairArrays& a);
bool CpuHasAvx2();
bool CpuHasAvx512();
// True when the program was compiled for WebAssembly's 128-bit SIMD (engines without it refuse the module).
bool HasSimd128();
