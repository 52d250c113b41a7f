#include "physics/force_update.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define GRAVILUNE_WIDE_PULLS 1
#endif

#include "physics/pair_kernels.h"
#include "physics/pair_parts.h"
#include "physics/pairs.h"

namespace {

// A correction over k changed bodies visits about n·(k_gone + 2·k_new) pairs, one side of each
// two lanes at a time with an exact square root and division, where the full sum visits n²/2
// pairs, both sides at once, eight lanes at a time with an approximate one: on a merging crowd
// of 5000 bodies (measured from 1 to 20), the correction pays up to about a third of n.
constexpr size_t kPairsPerChangeBudget = 3;
// A body whose corrected force is this many times smaller than the terms it came from
// (its remembered force and the corrections) would keep too few exact digits after the
// cancellation: its row is summed in full instead.
constexpr double kMostCancellation = 256;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Sources in lanes of kLanes, padded with sources that pull nothing, so that the pull loop
// runs without a tail and with kLanes independent sums (which the compiler may pair up in
// vector registers: each lane's arithmetic is the same IEEE operations either way).
constexpr size_t kLanes = 4;

// Bodies as the pair forces see them: where they are and what they pull with.
struct Sources {
    std::vector<double> x, y;
    std::vector<double> gm;  // weight·G·m, or 0 with gravity off
    std::vector<double> q;   // weight·q, or 0 with Coulomb off
    size_t count = 0;        // a multiple of kLanes

    void Clear() {
        for (std::vector<double>* v : {&x, &y, &gm, &q}) v->clear();
        count = 0;
    }
    void Add(const Laws& l, const V2& p, double mass, double charge, double weight) {
        x.push_back(p.x);
        y.push_back(p.y);
        gm.push_back(l.gravity ? weight * (l.G * mass) : 0.0);
        q.push_back(l.coulomb ? weight * charge : 0.0);
    }
    // A pad source at the origin with nothing to pull with adds exact zeros.
    void Pad() {
        while (x.size() % kLanes != 0) Add(Laws{}, V2{}, 0, 0, 0);
        count = x.size();
    }
};

// The table matching remembered slots to bodies, hashed by position, -1 empty.
std::vector<int32_t> slotTable;
std::vector<int32_t> matchOf;     // each body's remembered slot with the very same inputs, or -1
std::vector<uint8_t> oldMatched;  // remembered slots given to a body
Sources changes;                  // the bodies that left or moved (−1) and that arrived or moved (+1)
Sources everyone;                 // every body now, for the rows summed in full

bool SameInputs(const ForceMemo& m, size_t old, const V2& p, double mass, double charge) {
    return std::memcmp(&m.pos[old], &p, sizeof(V2)) == 0 && std::memcmp(&m.masses[old], &mass, sizeof mass) == 0 &&
           std::memcmp(&m.charges[old], &charge, sizeof charge) == 0;
}

size_t PositionHash(const V2& p, size_t mask) {
    uint64_t x, y;
    std::memcpy(&x, &p.x, sizeof x);
    std::memcpy(&y, &p.y, sizeof y);
    const uint64_t h = x * 0x9E3779B97F4A7C15ull ^ (y + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    return size_t(h >> 24) & mask;
}

// Pairs each body with a remembered slot of bit for bit the same position, mass and charge,
// if any: whatever moved a body, merged it, dropped it or reordered the list, a body so
// paired feels the same pulls as its slot did, but for the changed bodies'.
void MatchRemembered(const World& w, const std::vector<V2>& pos) {
    const ForceMemo& m = w.verletEnd;
    const size_t old = m.pos.size(), n = pos.size();
    size_t buckets = 64;
    while (buckets < 2 * old) buckets *= 2;
    const size_t mask = buckets - 1;
    slotTable.assign(buckets, -1);
    for (size_t s = 0; s < old; ++s) {
        size_t b = PositionHash(m.pos[s], mask);
        while (slotTable[b] >= 0) b = (b + 1) & mask;
        slotTable[b] = int32_t(s);
    }
    oldMatched.assign(old, 0);
    matchOf.assign(n, -1);
    for (size_t i = 0; i < n; ++i) {
        for (size_t b = PositionHash(pos[i], mask); slotTable[b] >= 0; b = (b + 1) & mask) {
            const size_t s = size_t(slotTable[b]);
            if (oldMatched[s] || !SameInputs(m, s, pos[i], w.masses[i], w.charges[i])) continue;
            oldMatched[s] = 1;
            matchOf[i] = int32_t(s);
            break;
        }
    }
}

// Lists the changed bodies, the ones that left first in remembered order, then the ones that
// arrived in list order, and every body for the rows summed in full; false when they are too
// many for a correction to pay, or when a body is off every finite position (the full sum
// knows what such a body does). A remembered body off every finite position pulled nothing,
// so it has nothing to take back.
bool ListChanges(const World& w, const std::vector<V2>& pos) {
    const ForceMemo& m = w.verletEnd;
    const size_t n = pos.size();
    for (const V2& p : pos)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    size_t gone = 0, arrived = 0;
    for (uint8_t matched : oldMatched) gone += !matched;
    for (int32_t s : matchOf) arrived += s < 0;
    if ((gone + 2 * arrived) * kPairsPerChangeBudget > n) return false;
    changes.Clear();
    for (size_t s = 0; s < oldMatched.size(); ++s)
        if (!oldMatched[s] && std::isfinite(m.pos[s].x) && std::isfinite(m.pos[s].y))
            changes.Add(w, m.pos[s], m.masses[s], m.charges[s], -1);
    for (size_t i = 0; i < n; ++i)
        if (matchOf[i] < 0) changes.Add(w, pos[i], w.masses[i], w.charges[i], 1);
    changes.Pad();
    everyone.Clear();
    for (size_t i = 0; i < n; ++i) everyone.Add(w, pos[i], w.masses[i], w.charges[i], 1);
    everyone.Pad();
    return true;
}

// −k·q/m of the body that feels the pull, the factor of the partner's charge (as in the kernels).
double ChargeFactor(const Laws& l, double mass, double charge) {
    return l.coulomb ? -l.k * charge * SafeInverseMass(mass) : 0.0;
}

// The summed pulls of the sources on a body at p with charge factor cq (with the finite
// sources, a body at p itself pulls exactly 0), and the sum of their sizes.
struct Pull {
    V2 a;
    double size = 0;
};

#ifdef __SSE2__

// Two lanes per register, two registers: the same IEEE operations lane by lane as the plain
// loop below, so both give the same bits.
Pull PullsOn(const Sources& s, const V2& p, double cq, double eps2) {
    const __m128d px = _mm_set1_pd(p.x), py = _mm_set1_pd(p.y), vcq = _mm_set1_pd(cq), veps2 = _mm_set1_pd(eps2);
    const __m128d zero = _mm_setzero_pd(), inf = _mm_set1_pd(kInf), one = _mm_set1_pd(1.0);
    const __m128d sign = _mm_set1_pd(-0.0);
    __m128d ax[2] = {zero, zero}, ay[2] = {zero, zero}, size[2] = {zero, zero};
    for (size_t c = 0; c < s.count; c += kLanes) {
        for (size_t h = 0; h < 2; ++h) {
            const size_t k = c + 2 * h;
            const __m128d dx = _mm_sub_pd(_mm_loadu_pd(&s.x[k]), px), dy = _mm_sub_pd(_mm_loadu_pd(&s.y[k]), py);
            const __m128d d2 = _mm_add_pd(_mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy)), veps2);
            const __m128d w3 = _mm_div_pd(one, _mm_mul_pd(d2, _mm_sqrt_pd(d2)));
            const __m128d pull = _mm_add_pd(_mm_mul_pd(w3, _mm_loadu_pd(&s.gm[k])),
                                            _mm_mul_pd(_mm_mul_pd(w3, vcq), _mm_loadu_pd(&s.q[k])));
            const __m128d counts = _mm_and_pd(_mm_cmpgt_pd(d2, zero), _mm_cmplt_pd(d2, inf));
            const __m128d a = _mm_and_pd(pull, counts);
            const __m128d fx = _mm_mul_pd(a, dx), fy = _mm_mul_pd(a, dy);
            ax[h] = _mm_add_pd(ax[h], fx);
            ay[h] = _mm_add_pd(ay[h], fy);
            size[h] = _mm_add_pd(size[h], _mm_add_pd(_mm_andnot_pd(sign, fx), _mm_andnot_pd(sign, fy)));
        }
    }
    const auto total = [](const __m128d* v) {
        alignas(16) double t[4];
        _mm_store_pd(t, v[0]);
        _mm_store_pd(t + 2, v[1]);
        return (t[0] + t[1]) + (t[2] + t[3]);
    };
    return {{total(ax), total(ay)}, total(size)};
}

#else

Pull PullsOn(const Sources& s, const V2& p, double cq, double eps2) {
    double ax[kLanes] = {}, ay[kLanes] = {}, size[kLanes] = {};
    for (size_t c = 0; c < s.count; c += kLanes) {
        for (size_t l = 0; l < kLanes; ++l) {
            const double dx = s.x[c + l] - p.x, dy = s.y[c + l] - p.y;
            const double d2 = dx * dx + dy * dy + eps2;
            const double w3 = 1 / (d2 * std::sqrt(d2));
            // A pair at a softened squared distance of 0 or not finite pulls nothing.
            const double a = d2 > 0 && d2 < kInf ? w3 * s.gm[c + l] + w3 * cq * s.q[c + l] : 0.0;
            const double fx = a * dx, fy = a * dy;
            ax[l] += fx;
            ay[l] += fy;
            size[l] += std::abs(fx) + std::abs(fy);
        }
    }
    return {{(ax[0] + ax[1]) + (ax[2] + ax[3]), (ay[0] + ay[1]) + (ay[2] + ay[3])},
            (size[0] + size[1]) + (size[2] + size[3])};
}

#endif

#ifdef GRAVILUNE_WIDE_PULLS

// The same loop four and eight lanes wide, where the processor has them. Square root and
// division are exact in every width, and this file is compiled without fused multiply-add, so
// each lane computes the very bits PullsOn does; the eight-lane loop adds its lower four lanes
// and then its upper four to the four sums, the order in which PullsOn meets those sources.
// The result is thus the same on every processor; only the time differs (the dividers of
// recent processors take four lanes, or eight, in the time of two).

#define AVX_TARGET __attribute__((target("avx")))
#define AVX512_TARGET __attribute__((target("avx512f,avx512dq,avx2")))

// The four lanes' sums, added up as PullsOn adds them.
AVX_TARGET double Total256(__m256d v) {
    double t[4];
    _mm256_storeu_pd(t, v);
    return (t[0] + t[1]) + (t[2] + t[3]);
}

struct Lanes256 {
    __m256d fx, fy, size;
};

AVX_TARGET inline Lanes256 PullLanes256(const Sources& s, size_t k, __m256d px, __m256d py, __m256d cq, __m256d eps2) {
    const __m256d zero = _mm256_setzero_pd(), inf = _mm256_set1_pd(kInf), one = _mm256_set1_pd(1.0);
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d dx = _mm256_sub_pd(_mm256_loadu_pd(&s.x[k]), px), dy = _mm256_sub_pd(_mm256_loadu_pd(&s.y[k]), py);
    const __m256d d2 = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy)), eps2);
    const __m256d w3 = _mm256_div_pd(one, _mm256_mul_pd(d2, _mm256_sqrt_pd(d2)));
    const __m256d pull = _mm256_add_pd(_mm256_mul_pd(w3, _mm256_loadu_pd(&s.gm[k])),
                                       _mm256_mul_pd(_mm256_mul_pd(w3, cq), _mm256_loadu_pd(&s.q[k])));
    const __m256d counts = _mm256_and_pd(_mm256_cmp_pd(d2, zero, _CMP_GT_OQ), _mm256_cmp_pd(d2, inf, _CMP_LT_OQ));
    const __m256d a = _mm256_and_pd(pull, counts);
    const __m256d fx = _mm256_mul_pd(a, dx), fy = _mm256_mul_pd(a, dy);
    return {fx, fy, _mm256_add_pd(_mm256_andnot_pd(sign, fx), _mm256_andnot_pd(sign, fy))};
}

AVX_TARGET Pull PullsOn256(const Sources& s, const V2& p, double cq, double eps2) {
    const __m256d px = _mm256_set1_pd(p.x), py = _mm256_set1_pd(p.y);
    const __m256d vcq = _mm256_set1_pd(cq), veps2 = _mm256_set1_pd(eps2);
    __m256d ax = _mm256_setzero_pd(), ay = ax, size = ax;
    for (size_t c = 0; c < s.count; c += kLanes) {
        const Lanes256 l = PullLanes256(s, c, px, py, vcq, veps2);
        ax = _mm256_add_pd(ax, l.fx);
        ay = _mm256_add_pd(ay, l.fy);
        size = _mm256_add_pd(size, l.size);
    }
    return {{Total256(ax), Total256(ay)}, Total256(size)};
}

// All lanes of a mask: the zero-masked forms below, because the plain ones trip GCC 12's
// uninitialised-value warning.
constexpr __mmask8 kAll8 = 0xFF;

// Eight lanes onto four sums: the lower four first, as PullsOn meets them.
AVX512_TARGET inline void AddHalves(__m256d& sum, __m512d v) {
    sum = _mm256_add_pd(sum, _mm512_maskz_extractf64x4_pd(kAll8, v, 0));
    sum = _mm256_add_pd(sum, _mm512_maskz_extractf64x4_pd(kAll8, v, 1));
}

AVX512_TARGET Pull PullsOn512(const Sources& s, const V2& p, double cq, double eps2) {
    const __m512d px = _mm512_set1_pd(p.x), py = _mm512_set1_pd(p.y);
    const __m512d vcq = _mm512_set1_pd(cq), veps2 = _mm512_set1_pd(eps2);
    const __m512d zero = _mm512_setzero_pd(), inf = _mm512_set1_pd(kInf), one = _mm512_set1_pd(1.0);
    __m256d ax = _mm256_setzero_pd(), ay = ax, size = ax;
    size_t c = 0;
    for (; c + 2 * kLanes <= s.count; c += 2 * kLanes) {
        const __m512d dx = _mm512_sub_pd(_mm512_loadu_pd(&s.x[c]), px),
                      dy = _mm512_sub_pd(_mm512_loadu_pd(&s.y[c]), py);
        const __m512d d2 = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy)), veps2);
        const __m512d w3 = _mm512_div_pd(one, _mm512_mul_pd(d2, _mm512_maskz_sqrt_pd(kAll8, d2)));
        const __m512d pull = _mm512_add_pd(_mm512_mul_pd(w3, _mm512_loadu_pd(&s.gm[c])),
                                           _mm512_mul_pd(_mm512_mul_pd(w3, vcq), _mm512_loadu_pd(&s.q[c])));
        const __mmask8 counts = _mm512_cmp_pd_mask(d2, zero, _CMP_GT_OQ) & _mm512_cmp_pd_mask(d2, inf, _CMP_LT_OQ);
        const __m512d a = _mm512_maskz_mov_pd(counts, pull);
        const __m512d fx = _mm512_mul_pd(a, dx), fy = _mm512_mul_pd(a, dy);
        AddHalves(ax, fx);
        AddHalves(ay, fy);
        AddHalves(size, _mm512_add_pd(_mm512_abs_pd(fx), _mm512_abs_pd(fy)));
    }
    if (c < s.count) {  // the last four sources
        const Lanes256 l =
            PullLanes256(s, c, _mm256_set1_pd(p.x), _mm256_set1_pd(p.y), _mm256_set1_pd(cq), _mm256_set1_pd(eps2));
        ax = _mm256_add_pd(ax, l.fx);
        ay = _mm256_add_pd(ay, l.fy);
        size = _mm256_add_pd(size, l.size);
    }
    return {{Total256(ax), Total256(ay)}, Total256(size)};
}

#endif

using PullFn = Pull (*)(const Sources&, const V2&, double, double);

size_t widestPulls = 0;  // SetCorrectionWidth's bound; 0 for none

// The widest pull loop this processor runs, within SetCorrectionWidth's bound.
PullFn ChoosePulls() {
#ifdef GRAVILUNE_WIDE_PULLS
    const size_t most = widestPulls ? widestPulls : 2 * kLanes;
    if (most >= 2 * kLanes && CpuHasAvx512()) return PullsOn512;
    if (most >= kLanes && CpuHasAvx2()) return PullsOn256;
#endif
    return PullsOn;
}

// Body i's acceleration from every other body.
V2 FullRow(const World& w, const std::vector<V2>& pos, size_t i, PullFn pulls) {
    const Pull p = pulls(everyone, pos[i], ChargeFactor(w, w.masses[i], w.charges[i]), w.softening * w.softening);
    return {p.a.x, (w.uniform ? w.g : 0.0) + p.a.y};
}

// Body i's remembered force with the changed bodies' pulls taken off and put on, or its
// full row when that loses too many digits to cancellation.
V2 CorrectedRow(const World& w, const std::vector<V2>& pos, size_t i, PullFn pulls) {
    if (matchOf[i] < 0) return FullRow(w, pos, i, pulls);
    const V2 was = w.verletEnd.acc[size_t(matchOf[i])];
    const Pull p = pulls(changes, pos[i], ChargeFactor(w, w.masses[i], w.charges[i]), w.softening * w.softening);
    const V2 now = {was.x + p.a.x, was.y + p.a.y};
    const double kept = std::abs(now.x) + std::abs(now.y);
    const double from = std::abs(was.x) + std::abs(was.y) + p.size;
    if (!(from <= kMostCancellation * kept) || !std::isfinite(kept)) return FullRow(w, pos, i, pulls);
    return now;
}

}  // namespace

bool CorrectRememberedForces(World& w, const std::vector<V2>& pos, std::vector<V2>& out) {
    const ForceMemo& m = w.verletEnd;
    const size_t n = pos.size();
    if (n < kPairPartsFrom || m.path < 0 || m.path != int32_t(CurrentPairPath()) || !(m.laws == w.laws())) return false;
    if (w.drag || w.relativity || !(w.gravity || w.coulomb)) return false;
    MatchRemembered(w, pos);
    if (!ListChanges(w, pos)) return false;
    out.resize(n);
    const size_t split = n / 2;
    const PullFn pulls = ChoosePulls();
    RunPairParts([&](int part) {
        const size_t begin = part == 0 ? 0 : split, end = part == 0 ? split : n;
        for (size_t i = begin; i < end; ++i) out[i] = CorrectedRow(w, pos, i, pulls);
    });
    return true;
}

void SetCorrectionWidth(size_t lanes) { widestPulls = lanes; }
