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

// Each kernel takes the rows i in [begin, end) and adds every pair (i, j > i) into a.ax, a.ay;
// [0, n) is the whole sum, and two ranges that tile it give the same pairs in two parts.
void PairRowsPortable(const PairArrays& a, size_t begin, size_t end);
void PairRowsAvx2(const PairArrays& a, size_t begin, size_t end);
void PairRowsAvx512(const PairArrays& a, size_t begin, size_t end);
void PairRowsSimd128(const PairArrays& a, size_t begin, size_t end);

// The pair terms of the potential energy in the same structure-of-arrays form,
// padded like PairArrays (positions NaN, the rest 0 past n).
struct PotentialArrays {
    size_t n = 0;
    const double* x = nullptr;
    const double* y = nullptr;
    const double* gm = nullptr;  // G·m, or 0 with gravity off
    const double* m = nullptr;   // m, or 0 with gravity off
    const double* kq = nullptr;  // k·q, or 0 with Coulomb off
    const double* q = nullptr;   // q, or 0 with Coulomb off
    double eps2 = 0;
};

// (k·q_i·q_j − G·m_i·m_j)/√s of one pair, or 0 when its softened squared distance is 0 or not finite.
inline double PotentialOne(const PotentialArrays& a, size_t i, size_t j) {
    const double dx = a.x[j] - a.x[i], dy = a.y[j] - a.y[i];
    const double s = dx * dx + dy * dy + a.eps2;
    if (!(s > 0 && s < __builtin_inf())) return 0;
    return (a.kq[i] * a.q[j] - a.gm[i] * a.m[j]) / std::sqrt(s);
}

// The sum of the pair terms of the rows i in [begin, end) with every j > i, summed
// row block by row block in index order, so the result depends on the range alone.
double PotentialRowsPortable(const PotentialArrays& a, size_t begin, size_t end);
double PotentialRowsAvx2(const PotentialArrays& a, size_t begin, size_t end);
double PotentialRowsAvx512(const PotentialArrays& a, size_t begin, size_t end);
double PotentialRowsSimd128(const PotentialArrays& a, size_t begin, size_t end);
bool CpuHasAvx2();
bool CpuHasAvx512();
// True when the program was compiled for WebAssembly's 128-bit SIMD (engines without it refuse the module).
bool HasSimd128();
