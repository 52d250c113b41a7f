// Vector pair kernel for WebAssembly's 128-bit SIMD (two doubles per vector),
// compiled only when the build targets it (-msimd128); elsewhere it falls back
// to the portable loop and reports itself unsupported.
//
// Same shape as the x86 kernels: a block of kRows rows i sweeps the partners
// j past the block one vector at a time, the rows keep their accumulators in
// registers and the partners' reactions go to memory. Unlike them it takes the
// exact 1/s^(3/2): WebAssembly has no reciprocal square root estimate, and a
// single-precision one refined without fused multiply-adds measured slower in
// the browser than the double-precision square root and division.
#include "physics/pair_kernels.h"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#define GRAVILUNE_WASM_KERNELS 1
#endif

#ifdef GRAVILUNE_WASM_KERNELS

namespace {

// Rows per pass: two measured fastest; three and four gained nothing.
constexpr size_t kRows = 2;

struct Row {
    v128_t x, y, vx, vy, gm, q, cq;
    v128_t accX, accY;
};

// 1/s^(3/2) where the pair counts, through one square root and one division;
// padding, coincident bodies without softening and partners at infinity get
// w³ = s = dx = dy = 0, so they add nothing (s too, since the precession term
// multiplies by it).
inline v128_t InvCubeLive(v128_t& s, v128_t& dx, v128_t& dy) {
    const v128_t live =
        wasm_v128_and(wasm_f64x2_gt(s, wasm_f64x2_splat(0.0)), wasm_f64x2_lt(s, wasm_f64x2_splat(__builtin_inf())));
    s = wasm_v128_and(s, live);
    dx = wasm_v128_and(dx, live);
    dy = wasm_v128_and(dy, live);
    return wasm_v128_and(wasm_f64x2_div(wasm_f64x2_splat(1.0), wasm_f64x2_mul(s, wasm_f64x2_sqrt(s))), live);
}

inline double Sum(v128_t v) { return wasm_f64x2_extract_lane(v, 0) + wasm_f64x2_extract_lane(v, 1); }

template <bool Grav, bool Rel, bool Coul, size_t R>
void Block(const PairArrays& a, size_t i0) {
    const v128_t eps2 = wasm_f64x2_splat(a.eps2), relK = wasm_f64x2_splat(a.relK);
    const v128_t zero = wasm_f64x2_splat(0.0);
    Row row[R];
    for (size_t r = 0; r < R; ++r) {
        const size_t i = i0 + r;
        // clang-format off
        row[r] = {wasm_f64x2_splat(a.x[i]),  wasm_f64x2_splat(a.y[i]),  wasm_f64x2_splat(a.vx[i]),
                  wasm_f64x2_splat(a.vy[i]), wasm_f64x2_splat(a.gm[i]), wasm_f64x2_splat(a.q[i]),
                  wasm_f64x2_splat(a.cq[i]), zero,                      zero};
        // clang-format on
    }
    for (size_t j = i0 + R; j < a.n; j += 2) {
        const v128_t xj = wasm_v128_load(a.x + j), yj = wasm_v128_load(a.y + j);
        v128_t vxj = zero, vyj = zero, gmj = zero, qj = zero, cqj = zero;
        if constexpr (Rel) vxj = wasm_v128_load(a.vx + j), vyj = wasm_v128_load(a.vy + j);
        if constexpr (Grav) gmj = wasm_v128_load(a.gm + j);
        if constexpr (Coul) qj = wasm_v128_load(a.q + j), cqj = wasm_v128_load(a.cq + j);
        v128_t accJx = wasm_v128_load(a.ax + j), accJy = wasm_v128_load(a.ay + j);
        for (size_t r = 0; r < R; ++r) {
            Row& o = row[r];
            v128_t dx = wasm_f64x2_sub(xj, o.x), dy = wasm_f64x2_sub(yj, o.y);
            v128_t s = wasm_f64x2_add(wasm_f64x2_add(wasm_f64x2_mul(dx, dx), wasm_f64x2_mul(dy, dy)), eps2);
            const v128_t w3 = InvCubeLive(s, dx, dy);
            v128_t ai = zero, aj = zero;
            if constexpr (Grav) {
                v128_t f = w3;
                if constexpr (Rel) {
                    const v128_t h = wasm_f64x2_sub(wasm_f64x2_mul(dx, wasm_f64x2_sub(vyj, o.vy)),
                                                    wasm_f64x2_mul(dy, wasm_f64x2_sub(vxj, o.vx)));
                    // h·w with w = 1/√s = s·w³.
                    const v128_t hw = wasm_f64x2_mul(h, wasm_f64x2_mul(w3, s));
                    f = wasm_f64x2_add(w3, wasm_f64x2_mul(wasm_f64x2_mul(wasm_f64x2_mul(w3, relK), hw), hw));
                }
                ai = wasm_f64x2_mul(f, gmj);
                aj = wasm_f64x2_mul(f, o.gm);
            }
            if constexpr (Coul) {
                ai = wasm_f64x2_add(ai, wasm_f64x2_mul(wasm_f64x2_mul(w3, o.cq), qj));
                aj = wasm_f64x2_add(aj, wasm_f64x2_mul(wasm_f64x2_mul(w3, o.q), cqj));
            }
            o.accX = wasm_f64x2_add(o.accX, wasm_f64x2_mul(ai, dx));
            o.accY = wasm_f64x2_add(o.accY, wasm_f64x2_mul(ai, dy));
            accJx = wasm_f64x2_sub(accJx, wasm_f64x2_mul(aj, dx));
            accJy = wasm_f64x2_sub(accJy, wasm_f64x2_mul(aj, dy));
        }
        wasm_v128_store(a.ax + j, accJx);
        wasm_v128_store(a.ay + j, accJy);
    }
    for (size_t r = 0; r < R; ++r) {
        a.ax[i0 + r] += Sum(row[r].accX);
        a.ay[i0 + r] += Sum(row[r].accY);
    }
}

template <bool Grav, bool Rel, bool Coul>
void Rows(const PairArrays& a, size_t begin, size_t end) {
    size_t i = begin;
    for (; i + kRows <= end; i += kRows) {
        for (size_t p = i; p + 1 < i + kRows; ++p)
            for (size_t q = p + 1; q < i + kRows; ++q) PairOneFor<Grav, Rel, Coul>(a, p, q);
        Block<Grav, Rel, Coul, kRows>(a, i);
    }
    for (; i < end && i + 1 < a.n; ++i) Block<Grav, Rel, Coul, 1>(a, i);
}

// The energy's sweep: a block of rows against one vector of partners, the block's
// terms summed into one vector reduced when the block is done.
template <size_t R>
double PotentialBlock(const PotentialArrays& a, size_t i0) {
    const v128_t eps2 = wasm_f64x2_splat(a.eps2), zero = wasm_f64x2_splat(0.0);
    const v128_t inf = wasm_f64x2_splat(__builtin_inf());
    v128_t x[R], y[R], gm[R], kq[R];
    for (size_t r = 0; r < R; ++r) {
        x[r] = wasm_f64x2_splat(a.x[i0 + r]), y[r] = wasm_f64x2_splat(a.y[i0 + r]);
        gm[r] = wasm_f64x2_splat(a.gm[i0 + r]), kq[r] = wasm_f64x2_splat(a.kq[i0 + r]);
    }
    v128_t acc = zero;
    for (size_t j = i0 + R; j < a.n; j += 2) {
        const v128_t xj = wasm_v128_load(a.x + j), yj = wasm_v128_load(a.y + j);
        const v128_t mj = wasm_v128_load(a.m + j), qj = wasm_v128_load(a.q + j);
        for (size_t r = 0; r < R; ++r) {
            const v128_t dx = wasm_f64x2_sub(xj, x[r]), dy = wasm_f64x2_sub(yj, y[r]);
            const v128_t s = wasm_f64x2_add(wasm_f64x2_add(wasm_f64x2_mul(dx, dx), wasm_f64x2_mul(dy, dy)), eps2);
            const v128_t live = wasm_v128_and(wasm_f64x2_gt(s, zero), wasm_f64x2_lt(s, inf));
            const v128_t c = wasm_f64x2_sub(wasm_f64x2_mul(kq[r], qj), wasm_f64x2_mul(gm[r], mj));
            const v128_t term = wasm_f64x2_div(c, wasm_f64x2_sqrt(s));
            acc = wasm_f64x2_add(acc, wasm_v128_and(term, live));
        }
    }
    double sum = Sum(acc);
    for (size_t p = i0; p + 1 < i0 + R; ++p)
        for (size_t q = p + 1; q < i0 + R; ++q) sum += PotentialOne(a, p, q);
    return sum;
}

}  // namespace

void PairRowsSimd128(const PairArrays& a, size_t b, size_t e) {
    const bool rel = a.gravity && a.relativity;
    // clang-format off
    if (a.gravity && a.coulomb) rel ? Rows<true, true, true>(a, b, e) : Rows<true, false, true>(a, b, e);
    else if (a.gravity) rel ? Rows<true, true, false>(a, b, e) : Rows<true, false, false>(a, b, e);
    else if (a.coulomb) Rows<false, false, true>(a, b, e);
    // clang-format on
}
double PotentialRowsSimd128(const PotentialArrays& a, size_t begin, size_t end) {
    double sum = 0;
    size_t i = begin;
    for (; i + kRows <= end; i += kRows) sum += PotentialBlock<kRows>(a, i);
    for (; i < end && i + 1 < a.n; ++i) sum += PotentialBlock<1>(a, i);
    return sum;
}
bool HasSimd128() { return true; }

#else  // not built for WebAssembly SIMD: only the portable kernels exist

void PairRowsSimd128(const PairArrays& a, size_t begin, size_t end) { PairRowsPortable(a, begin, end); }
double PotentialRowsSimd128(const PotentialArrays& a, size_t begin, size_t end) {
    return PotentialRowsPortable(a, begin, end);
}
bool HasSimd128() { return false; }

#endif
