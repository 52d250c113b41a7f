#include "physics/force_update.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// Body i's acceleration from every other body.
V2 FullRow(const World& w, const std::vector<V2>& pos, size_t i) {
    const Pull p = PullsOn(everyone, pos[i], ChargeFactor(w, w.masses[i], w.charges[i]), w.softening * w.softening);
    return {p.a.x, (w.uniform ? w.g : 0.0) + p.a.y};
}

// Body i's remembered force with the changed bodies' pulls taken off and put on, or its
// full row when that loses too many digits to cancellation.
V2 CorrectedRow(const World& w, const std::vector<V2>& pos, size_t i) {
    if (matchOf[i] < 0) return FullRow(w, pos, i);
    const V2 was = w.verletEnd.acc[size_t(matchOf[i])];
    const Pull p = PullsOn(changes, pos[i], ChargeFactor(w, w.masses[i], w.charges[i]), w.softening * w.softening);
    const V2 now = {was.x + p.a.x, was.y + p.a.y};
    const double kept = std::abs(now.x) + std::abs(now.y);
    const double from = std::abs(was.x) + std::abs(was.y) + p.size;
    if (!(from <= kMostCancellation * kept) || !std::isfinite(kept)) return FullRow(w, pos, i);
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
    RunPairParts([&](int part) {
        const size_t begin = part == 0 ? 0 : split, end = part == 0 ? split : n;
        for (size_t i = begin; i < end; ++i) out[i] = CorrectedRow(w, pos, i);
    });
    return true;
}
