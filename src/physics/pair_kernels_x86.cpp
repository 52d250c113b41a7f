// Vector pair kernels for x86-64, compiled per function for AVX2 and AVX-512
// and chosen at run time, so the program still runs on processors without them.
//
// Each pass takes a block of kRows rows i and sweeps the partners j > block with
// one vector of lanes at a time: the partner's data is loaded once for all the
// rows, each row keeps its own accumulators in registers, and the partners'
// reactions are accumulated into memory. The exact 1/√s is replaced by the
// processor's approximate reciprocal square root refined by one high-order
// correction, good to about one ulp, because the divide/square-root unit would
// otherwise bound the whole loop.
#include <cstdint>

#include "physics/pair_kernels.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Defined only for x86-64 under GCC or Clang, whose target attributes and __builtin_cpu_supports
// the code below relies on; without it every entry point forwards to the portable kernels.
#define GRAVILUNE_X86_KERNELS 1
#endif

#ifdef GRAVILUNE_X86_KERNELS

// Only functions marked with this are compiled for AVX-512, so the rest of the program keeps the
// baseline instruction set; CpuHasAvx512 tests these same five features before any of them may
// run.
#define AVX512_TARGET __attribute__((target("avx512f,avx512vl,avx512dq,avx2,fma")))
// The AVX2 counterpart; CpuHasAvx2 tests exactly avx2 and fma.
#define AVX2_TARGET __attribute__((target("avx2,fma")))

namespace {

// Rows per pass: two measured fastest on AVX-512 and AVX2, wider blocks run out of registers.
constexpr size_t kRows = 2;

// fpclass categories NaN, ±0, ±infinity and negative: every s that must not count
// (everything but positive normal and denormal numbers).
constexpr int kNotPositiveFinite = 0x01 | 0x02 | 0x04 | 0x08 | 0x10 | 0x40 | 0x80;

// ---------------------------------------------------------------- AVX-512

struct Row512 {
    // One row i's data, broadcast to all eight lanes, so each lane pairs the same row with a
    // different partner j.
    __m512d x, y, vx, vy, gm, q, cq;
    // Eight partial sums per row, reduced only after the whole sweep, so a row's total reaches
    // memory once.
    __m512d accX, accY;
};

// 1/√s from the 14-bit estimate: y·(1 + r/2 + 3r²/8 + 5r³/16) with r = 1 − s·y²,
// whose error (35/128·r⁴ ≈ 6e-17) is below one ulp.
AVX512_TARGET inline __m512d RsqrtRefined512(__m512d s) {
    // The zero-masked form: the plain one trips GCC 12's uninitialised-value warning.
    const __m512d y = _mm512_maskz_rsqrt14_pd(0xFF, s);
    // r = 1 − s·y² in one fused step; with y good to 14 bits, |r| is about 1e-4, so r⁴ falls below
    // one ulp.
    const __m512d r = _mm512_fnmadd_pd(_mm512_mul_pd(s, y), y, _mm512_set1_pd(1.0));
    // Horner form of 1/2 + 3r/8 + 5r²/16, finished below as y + (y·r)·p; an exact y gives r = 0
    // and returns y unchanged.
    __m512d p = _mm512_fmadd_pd(r, _mm512_set1_pd(5.0 / 16), _mm512_set1_pd(3.0 / 8));
    p = _mm512_fmadd_pd(r, p, _mm512_set1_pd(0.5));
    return _mm512_fmadd_pd(_mm512_mul_pd(y, r), p, y);
}

// A fixed pairwise order, so the same lanes always give the same total.
AVX512_TARGET inline double Sum512(__m512d v) {
    alignas(64) double t[8];
    _mm512_store_pd(t, v);
    return ((t[0] + t[1]) + (t[2] + t[3])) + ((t[4] + t[5]) + (t[6] + t[7]));
}

// Adds every pair between the R rows i0.. and the partners j ≥ i0 + R; the pairs among the R rows
// themselves are left to the caller.
template <bool Grav, bool Rel, bool Coul, size_t R>
AVX512_TARGET void Block512(const PairArrays& a, size_t i0) {
    const __m512d eps2 = _mm512_set1_pd(a.eps2), relK = _mm512_set1_pd(a.relK);
    const __m512d zero = _mm512_setzero_pd();
    Row512 row[R];
    for (size_t r = 0; r < R; ++r) {
        const size_t i = i0 + r;
        // clang-format off
        row[r] = {_mm512_set1_pd(a.x[i]), _mm512_set1_pd(a.y[i]), _mm512_set1_pd(a.vx[i]),
                  _mm512_set1_pd(a.vy[i]), _mm512_set1_pd(a.gm[i]), _mm512_set1_pd(a.q[i]),
                  _mm512_set1_pd(a.cq[i]), zero, zero};
        // clang-format on
    }
    // j may run up to seven slots past n, e.g. n = 13, i0 = 0, R = 2: the vector at j = 10 covers
    // 10..17, inside the n + kPairPad slots; those lanes' NaN positions leave live clear.
    for (size_t j = i0 + R; j < a.n; j += 8) {
        const __m512d xj = _mm512_loadu_pd(a.x + j), yj = _mm512_loadu_pd(a.y + j);
        // Quantities of a law switched off stay zero and their arrays are never read.
        __m512d vxj = zero, vyj = zero, gmj = zero, qj = zero, cqj = zero;
        if constexpr (Rel) vxj = _mm512_loadu_pd(a.vx + j), vyj = _mm512_loadu_pd(a.vy + j);
        if constexpr (Grav) gmj = _mm512_loadu_pd(a.gm + j);
        if constexpr (Coul) qj = _mm512_loadu_pd(a.q + j), cqj = _mm512_loadu_pd(a.cq + j);
        // The partners' accelerations are read once per vector, take the reactions of all R rows
        // in registers, then are stored once.
        __m512d accJx = _mm512_loadu_pd(a.ax + j), accJy = _mm512_loadu_pd(a.ay + j);
#pragma GCC unroll 8
        for (size_t r = 0; r < R; ++r) {
            Row512& o = row[r];
            const __m512d dx = _mm512_sub_pd(xj, o.x), dy = _mm512_sub_pd(yj, o.y);
            const __m512d s = _mm512_fmadd_pd(dx, dx, _mm512_fmadd_pd(dy, dy, eps2));
            // Coincident bodies without softening, padding and partners at infinity do not count.
            const __mmask8 live = static_cast<__mmask8>(~_mm512_fpclass_pd_mask(s, kNotPositiveFinite));
            // The estimate is computed in dead lanes too; it never reaches the sums, because the
            // masked operations below keep the accumulator wherever live is clear.
            const __m512d w = RsqrtRefined512(s);
            const __m512d w2 = _mm512_mul_pd(w, w), w3 = _mm512_mul_pd(w, w2);
            __m512d ai = zero, aj = zero;
            if constexpr (Grav) {
                __m512d f = w3;
                if constexpr (Rel) {
                    const __m512d h =
                        _mm512_fmsub_pd(dx, _mm512_sub_pd(vyj, o.vy), _mm512_mul_pd(dy, _mm512_sub_pd(vxj, o.vx)));
                    // f = w³(1 + relK·(h·w)²), h the cross product of separation and relative
                    // velocity, as in PairOneFor; with relK = 3/800² and h·w = 80 px/s, f =
                    // 1.03·w³.
                    const __m512d hw = _mm512_mul_pd(h, w);
                    f = _mm512_fmadd_pd(_mm512_mul_pd(_mm512_mul_pd(w3, relK), hw), hw, w3);
                }
                // Row i moves toward j in proportion to j's G·m, and j toward i in proportion to
                // i's.
                ai = _mm512_mul_pd(f, gmj);
                aj = _mm512_mul_pd(f, o.gm);
            }
            if constexpr (Coul) {
                // cq carries −k·q/m, so like charges give a negative factor and push apart along
                // dx, dy.
                ai = _mm512_fmadd_pd(_mm512_mul_pd(w3, o.cq), qj, ai);
                aj = _mm512_fmadd_pd(_mm512_mul_pd(w3, o.q), cqj, aj);
            }
            // The row adds its term and the partner subtracts its own; lanes not live keep the
            // accumulator as it was.
            o.accX = _mm512_mask3_fmadd_pd(ai, dx, o.accX, live);
            o.accY = _mm512_mask3_fmadd_pd(ai, dy, o.accY, live);
            accJx = _mm512_mask3_fnmadd_pd(aj, dx, accJx, live);
            accJy = _mm512_mask3_fnmadd_pd(aj, dy, accJy, live);
        }
        // Padding slots past n get back the values just loaded from them.
        _mm512_storeu_pd(a.ax + j, accJx);
        _mm512_storeu_pd(a.ay + j, accJy);
    }
    // Added, not assigned: a.ax[i] may already hold reactions from earlier rows and the pairs
    // within the block.
    for (size_t r = 0; r < R; ++r) {
        a.ax[i0 + r] += Sum512(row[r].accX);
        a.ay[i0 + r] += Sum512(row[r].accY);
    }
}

// Whole blocks of kRows while they fit in [begin, end), their inner pairs first through
// PairOneFor; the rest one row at a time. With begin = 0, end = 5, n = 10: blocks {0,1} and {2,3},
// then row 4 alone against 5..9.
template <bool Grav, bool Rel, bool Coul>
AVX512_TARGET void Rows512(const PairArrays& a, size_t begin, size_t end) {
    size_t i = begin;
    for (; i + kRows <= end; i += kRows) {
        for (size_t p = i; p + 1 < i + kRows; ++p)
            for (size_t q = p + 1; q < i + kRows; ++q) PairOneFor<Grav, Rel, Coul>(a, p, q);
        Block512<Grav, Rel, Coul, kRows>(a, i);
    }
    // i + 1 < n skips the last body, which has no partner j > i.
    for (; i < end && i + 1 < a.n; ++i) Block512<Grav, Rel, Coul, 1>(a, i);
}

// ---------------------------------------------------------------- AVX2

struct Row256 {
    // One row broadcast over four lanes.
    __m256d x, y, vx, vy, gm, q, cq;
    __m256d accX, accY;
};

// 1/√s from the 12-bit single-precision estimate; the correction runs to r⁴
// (error 63/256·r⁵ ≈ 5e-17). Only valid inside the float range, which the
// caller checks.
AVX2_TARGET inline __m256d RsqrtRefined256(__m256d s) {
    // s is narrowed to single precision for the estimate and widened back, which is why only s
    // inside the float range may take this path.
    const __m256d y = _mm256_cvtps_pd(_mm_rsqrt_ps(_mm256_cvtpd_ps(s)));
    const __m256d r = _mm256_fnmadd_pd(_mm256_mul_pd(s, y), y, _mm256_set1_pd(1.0));
    // A coarser start than the AVX-512 one, so the series runs one term further: 1/2 + 3r/8 +
    // 5r²/16 + 35r³/128.
    __m256d p = _mm256_fmadd_pd(r, _mm256_set1_pd(35.0 / 128), _mm256_set1_pd(5.0 / 16));
    p = _mm256_fmadd_pd(r, p, _mm256_set1_pd(3.0 / 8));
    p = _mm256_fmadd_pd(r, p, _mm256_set1_pd(0.5));
    return _mm256_fmadd_pd(_mm256_mul_pd(y, r), p, y);
}

template <bool Grav, bool Rel, bool Coul, size_t R>
AVX2_TARGET void Block256(const PairArrays& a, size_t i0) {
    const __m256d eps2 = _mm256_set1_pd(a.eps2), relK = _mm256_set1_pd(a.relK);
    const __m256d zero = _mm256_setzero_pd();
    // Where the float estimate is exact enough; anything else takes the exact path.
    const __m256d fastLo = _mm256_set1_pd(1e-30), fastHi = _mm256_set1_pd(1e30);
    // Only the exact path needs it, to exclude infinite and NaN s.
    const __m256d inf = _mm256_set1_pd(__builtin_inf());
    Row256 row[R];
    for (size_t r = 0; r < R; ++r) {
        const size_t i = i0 + r;
        // clang-format off
        row[r] = {_mm256_set1_pd(a.x[i]), _mm256_set1_pd(a.y[i]), _mm256_set1_pd(a.vx[i]),
                  _mm256_set1_pd(a.vy[i]), _mm256_set1_pd(a.gm[i]), _mm256_set1_pd(a.q[i]),
                  _mm256_set1_pd(a.cq[i]), zero, zero};
        // clang-format on
    }
    // Four lanes per step; the last vector stays within the padded slots.
    for (size_t j = i0 + R; j < a.n; j += 4) {
        const __m256d xj = _mm256_loadu_pd(a.x + j), yj = _mm256_loadu_pd(a.y + j);
        __m256d vxj = zero, vyj = zero, gmj = zero, qj = zero, cqj = zero;
        if constexpr (Rel) vxj = _mm256_loadu_pd(a.vx + j), vyj = _mm256_loadu_pd(a.vy + j);
        if constexpr (Grav) gmj = _mm256_loadu_pd(a.gm + j);
        if constexpr (Coul) qj = _mm256_loadu_pd(a.q + j), cqj = _mm256_loadu_pd(a.cq + j);
        __m256d accJx = _mm256_loadu_pd(a.ax + j), accJy = _mm256_loadu_pd(a.ay + j);
#pragma GCC unroll 8
        for (size_t r = 0; r < R; ++r) {
            Row256& o = row[r];
            __m256d dx = _mm256_sub_pd(xj, o.x), dy = _mm256_sub_pd(yj, o.y);
            const __m256d s = _mm256_fmadd_pd(dx, dx, _mm256_fmadd_pd(dy, dy, eps2));
            // Strictly between the bounds; NaN fails both ordered comparisons, so any padding lane
            // forces the exact path.
            const __m256d fast =
                _mm256_and_pd(_mm256_cmp_pd(s, fastLo, _CMP_GT_OQ), _mm256_cmp_pd(s, fastHi, _CMP_LT_OQ));
            __m256d w;
            // One lane out of range sends all four lanes through the exact division and square
            // root.
            if (_mm256_movemask_pd(fast) == 0xF) {
                w = RsqrtRefined256(s);
            } else {
                // Rare: padding lanes, coincident bodies without softening, extreme distances.
                const __m256d live =
                    _mm256_and_pd(_mm256_cmp_pd(s, zero, _CMP_GT_OQ), _mm256_cmp_pd(s, inf, _CMP_LT_OQ));
                // Lanes with s zero, negative, infinite or NaN get w = 0; dx and dy are zeroed
                // too, since padding gives NaN differences and a partner at infinity infinite
                // ones, and 0 times either is NaN.
                w = _mm256_and_pd(_mm256_div_pd(_mm256_set1_pd(1.0), _mm256_sqrt_pd(s)), live);
                dx = _mm256_and_pd(dx, live);
                dy = _mm256_and_pd(dy, live);
            }
            const __m256d w2 = _mm256_mul_pd(w, w), w3 = _mm256_mul_pd(w, w2);
            __m256d ai = zero, aj = zero;
            if constexpr (Grav) {
                __m256d f = w3;
                if constexpr (Rel) {
                    const __m256d h =
                        _mm256_fmsub_pd(dx, _mm256_sub_pd(vyj, o.vy), _mm256_mul_pd(dy, _mm256_sub_pd(vxj, o.vx)));
                    const __m256d hw = _mm256_mul_pd(h, w);
                    f = _mm256_fmadd_pd(_mm256_mul_pd(_mm256_mul_pd(w3, relK), hw), hw, w3);
                }
                ai = _mm256_mul_pd(f, gmj);
                aj = _mm256_mul_pd(f, o.gm);
            }
            if constexpr (Coul) {
                ai = _mm256_fmadd_pd(_mm256_mul_pd(w3, o.cq), qj, ai);
                aj = _mm256_fmadd_pd(_mm256_mul_pd(w3, o.q), cqj, aj);
            }
            // No mask here: dead lanes already add exactly zero.
            o.accX = _mm256_fmadd_pd(ai, dx, o.accX);
            o.accY = _mm256_fmadd_pd(ai, dy, o.accY);
            accJx = _mm256_fnmadd_pd(aj, dx, accJx);
            accJy = _mm256_fnmadd_pd(aj, dy, accJy);
        }
        _mm256_storeu_pd(a.ax + j, accJx);
        _mm256_storeu_pd(a.ay + j, accJy);
    }
    for (size_t r = 0; r < R; ++r) {
        // Each row's four lanes summed in a fixed order.
        alignas(32) double sx[4], sy[4];
        _mm256_store_pd(sx, row[r].accX);
        _mm256_store_pd(sy, row[r].accY);
        a.ax[i0 + r] += (sx[0] + sx[1]) + (sx[2] + sx[3]);
        a.ay[i0 + r] += (sy[0] + sy[1]) + (sy[2] + sy[3]);
    }
}

template <bool Grav, bool Rel, bool Coul>
AVX2_TARGET void Rows256(const PairArrays& a, size_t begin, size_t end) {
    size_t i = begin;
    for (; i + kRows <= end; i += kRows) {
        for (size_t p = i; p + 1 < i + kRows; ++p)
            for (size_t q = p + 1; q < i + kRows; ++q) PairOneFor<Grav, Rel, Coul>(a, p, q);
        Block256<Grav, Rel, Coul, kRows>(a, i);
    }
    for (; i < end && i + 1 < a.n; ++i) Block256<Grav, Rel, Coul, 1>(a, i);
}

// The law switches become template arguments so each inner loop carries only its own terms.
template <template <bool, bool, bool> class Fn>
void ByLaws(const PairArrays& a, size_t b, size_t e) {
    // The precession term scales the gravity term, so relativity counts only with gravity on; with
    // gravity and Coulomb both off no kernel runs and a.ax, a.ay stay untouched.
    const bool rel = a.gravity && a.relativity;
    // clang-format off
    if (a.gravity && a.coulomb) rel ? Fn<true, true, true>::Run(a, b, e) : Fn<true, false, true>::Run(a, b, e);
    else if (a.gravity) rel ? Fn<true, true, false>::Run(a, b, e) : Fn<true, false, false>::Run(a, b, e);
    else if (a.coulomb) Fn<false, false, true>::Run(a, b, e);
    // clang-format on
}

// A function template cannot be passed as a template template argument, so each kernel family is
// wrapped in a class template with a static Run.
template <bool G, bool R, bool C>
struct Run512 {
    static void Run(const PairArrays& a, size_t b, size_t e) { Rows512<G, R, C>(a, b, e); }
};
template <bool G, bool R, bool C>
struct Run256 {
    static void Run(const PairArrays& a, size_t b, size_t e) { Rows256<G, R, C>(a, b, e); }
};

// ---------------------------------------------------------------- potential energy
//
// The same sweep for the energy: a block of kRows rows against one vector of
// partners, every term of the block summed into one vector that is reduced
// once the block is done.

template <size_t R>
AVX512_TARGET double PotentialBlock512(const PotentialArrays& a, size_t i0) {
    // The same sweep as Block512 without velocities: only positions, masses and charges enter the
    // potential.
    const __m512d eps2 = _mm512_set1_pd(a.eps2), zero = _mm512_setzero_pd();
    __m512d x[R], y[R], gm[R], kq[R];
    for (size_t r = 0; r < R; ++r) {
        x[r] = _mm512_set1_pd(a.x[i0 + r]), y[r] = _mm512_set1_pd(a.y[i0 + r]);
        gm[r] = _mm512_set1_pd(a.gm[i0 + r]), kq[r] = _mm512_set1_pd(a.kq[i0 + r]);
    }
    // One vector collects the terms of every row in the block.
    __m512d acc = zero;
    for (size_t j = i0 + R; j < a.n; j += 8) {
        const __m512d xj = _mm512_loadu_pd(a.x + j), yj = _mm512_loadu_pd(a.y + j);
        const __m512d mj = _mm512_loadu_pd(a.m + j), qj = _mm512_loadu_pd(a.q + j);
#pragma GCC unroll 8
        for (size_t r = 0; r < R; ++r) {
            const __m512d dx = _mm512_sub_pd(xj, x[r]), dy = _mm512_sub_pd(yj, y[r]);
            const __m512d s = _mm512_fmadd_pd(dx, dx, _mm512_fmadd_pd(dy, dy, eps2));
            const __mmask8 live = static_cast<__mmask8>(~_mm512_fpclass_pd_mask(s, kNotPositiveFinite));
            // c = k·q_i·q_j − G·m_i·m_j, as in PotentialOne; e.g. dx = 3, dy = 4, ε = 0 give s =
            // 25 and w = 0.2, so G·m_i·m_j = 100 without charge adds −20.
            const __m512d c = _mm512_fmsub_pd(kq[r], qj, _mm512_mul_pd(gm[r], mj));
            acc = _mm512_mask3_fmadd_pd(c, RsqrtRefined512(s), acc, live);
        }
    }
    // The block's own inner pairs are added by the scalar PotentialOne after the vector is
    // reduced.
    double sum = Sum512(acc);
    for (size_t p = i0; p + 1 < i0 + R; ++p)
        for (size_t q = p + 1; q < i0 + R; ++q) sum += PotentialOne(a, p, q);
    return sum;
}

template <size_t R>
AVX2_TARGET double PotentialBlock256(const PotentialArrays& a, size_t i0) {
    const __m256d eps2 = _mm256_set1_pd(a.eps2), zero = _mm256_setzero_pd();
    const __m256d fastLo = _mm256_set1_pd(1e-30), fastHi = _mm256_set1_pd(1e30);
    const __m256d inf = _mm256_set1_pd(__builtin_inf());
    __m256d x[R], y[R], gm[R], kq[R];
    for (size_t r = 0; r < R; ++r) {
        x[r] = _mm256_set1_pd(a.x[i0 + r]), y[r] = _mm256_set1_pd(a.y[i0 + r]);
        gm[r] = _mm256_set1_pd(a.gm[i0 + r]), kq[r] = _mm256_set1_pd(a.kq[i0 + r]);
    }
    __m256d acc = zero;
    for (size_t j = i0 + R; j < a.n; j += 4) {
        const __m256d xj = _mm256_loadu_pd(a.x + j), yj = _mm256_loadu_pd(a.y + j);
        const __m256d mj = _mm256_loadu_pd(a.m + j), qj = _mm256_loadu_pd(a.q + j);
#pragma GCC unroll 8
        for (size_t r = 0; r < R; ++r) {
            const __m256d dx = _mm256_sub_pd(xj, x[r]), dy = _mm256_sub_pd(yj, y[r]);
            const __m256d s = _mm256_fmadd_pd(dx, dx, _mm256_fmadd_pd(dy, dy, eps2));
            const __m256d fast =
                _mm256_and_pd(_mm256_cmp_pd(s, fastLo, _CMP_GT_OQ), _mm256_cmp_pd(s, fastHi, _CMP_LT_OQ));
            // c is formed before the branch so the exact path can mask it along with w.
            __m256d w, c = _mm256_fmsub_pd(kq[r], qj, _mm256_mul_pd(gm[r], mj));
            if (_mm256_movemask_pd(fast) == 0xF) {
                w = RsqrtRefined256(s);
            } else {
                const __m256d live =
                    _mm256_and_pd(_mm256_cmp_pd(s, zero, _CMP_GT_OQ), _mm256_cmp_pd(s, inf, _CMP_LT_OQ));
                w = _mm256_and_pd(_mm256_div_pd(_mm256_set1_pd(1.0), _mm256_sqrt_pd(s)), live);
                // Dead lanes then add 0·0.
                c = _mm256_and_pd(c, live);
            }
            acc = _mm256_fmadd_pd(c, w, acc);
        }
    }
    alignas(32) double t[4];
    _mm256_store_pd(t, acc);
    double sum = (t[0] + t[1]) + (t[2] + t[3]);
    for (size_t p = i0; p + 1 < i0 + R; ++p)
        for (size_t q = p + 1; q < i0 + R; ++q) sum += PotentialOne(a, p, q);
    return sum;
}

// Blocks and the single-row tail tile the range as Rows512 does, summed in index order, so the
// total depends on the range alone.
AVX512_TARGET double PotentialRows512(const PotentialArrays& a, size_t begin, size_t end) {
    double sum = 0;
    size_t i = begin;
    for (; i + kRows <= end; i += kRows) sum += PotentialBlock512<kRows>(a, i);
    for (; i < end && i + 1 < a.n; ++i) sum += PotentialBlock512<1>(a, i);
    return sum;
}

// The AVX2 counterpart, with the same tiling and order.
AVX2_TARGET double PotentialRows256(const PotentialArrays& a, size_t begin, size_t end) {
    double sum = 0;
    size_t i = begin;
    for (; i + kRows <= end; i += kRows) sum += PotentialBlock256<kRows>(a, i);
    for (; i < end && i + 1 < a.n; ++i) sum += PotentialBlock256<1>(a, i);
    return sum;
}

}  // namespace

// Public entry points; the caller is to pick them only after CpuHasAvx512 or CpuHasAvx2 returns
// true.
void PairRowsAvx512(const PairArrays& a, size_t begin, size_t end) { ByLaws<Run512>(a, begin, end); }
void PairRowsAvx2(const PairArrays& a, size_t begin, size_t end) { ByLaws<Run256>(a, begin, end); }
double PotentialRowsAvx512(const PotentialArrays& a, size_t begin, size_t end) {
    return PotentialRows512(a, begin, end);
}
double PotentialRowsAvx2(const PotentialArrays& a, size_t begin, size_t end) { return PotentialRows256(a, begin, end); }

// __builtin_cpu_init runs before the feature queries so they answer even when called before static
// initialisation has done it.
bool CpuHasAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
bool CpuHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

#else  // not x86-64: only the portable kernels exist

// Off x86-64 these names still link and give the portable results.
void PairRowsAvx512(const PairArrays& a, size_t begin, size_t end) { PairRowsPortable(a, begin, end); }
void PairRowsAvx2(const PairArrays& a, size_t begin, size_t end) { PairRowsPortable(a, begin, end); }
double PotentialRowsAvx512(const PotentialArrays& a, size_t begin, size_t end) {
    return PotentialRowsPortable(a, begin, end);
}
double PotentialRowsAvx2(const PotentialArrays& a, size_t begin, size_t end) {
    return PotentialRowsPortable(a, begin, end);
}
// So no vector kernel is ever chosen on these builds.
bool CpuHasAvx512() { return false; }
bool CpuHasAvx2() { return false; }

#endif
