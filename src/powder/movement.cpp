#include "powder/movement.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "powder/draws.h"
#include "powder/grid.h"
#include "powder/rules.h"
#include "powder/step.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#define HOT [[gnu::always_inline]] inline

HOT bool Move(PDraws& r, int x, int y, int dx, int dy, uint8_t m) {
    return PMoveDrawing(x, y, dx, dy, m, [&r] { return r.Next(); });
}

// Straight down, else one diagonal then the other; `side` is the diagonal drawn first.
HOT bool Fall(PDraws& r, int x, int y, uint8_t m, int& side) {
    side = 0;
    if (Move(r, x, y, 0, 1, m)) return true;
    side = (r.Next() & 1) ? 1 : -1;
    return Move(r, x, y, side, 1, m) || Move(r, x, y, -side, 1, m);
}

// A blocked liquid runs sideways through empty cells only.
HOT void Slide(int x, int y, int side, int flow, uint8_t m) {
    for (int n = 0; n < flow; ++n) {
        int nx = x + side;
        if (!PInside(nx, y) || PAt(nx, y).type != kPEmpty) return;
        std::swap(PAt(x, y), PAt(nx, y));
        PAt(x, y).mark = m;
        PAt(nx, y).mark = m;
        x = nx;
    }
}

// A gas draws its sideways step, then, if it has a lift, whether it rises
// (or sinks) this step, and otherwise its vertical step. Whether it rises is
// a coin toss, and the element decides whether it has a lift at all, so the
// draws are made without branches.
HOT void MoveGas(PDraws& r, int x, int y, double lift, uint8_t m) {
    int dx = static_cast<int>(r.Next() % 3) - 1;
    bool lifts = lift != 0;
    bool along = lifts & (PUnitOf(PDrawIf(r, lifts)) < std::fabs(lift));
    uint32_t drawn = PDrawIf(r, !along);
    int dy = along ? (lift > 0 ? -1 : 1) : static_cast<int>(drawn % 3) - 1;
    Move(r, x, y, dx, dy, m);
}

HOT void MoveByState(PDraws& r, int x, int y, const PDef& d, uint8_t m) {
    int side = 0;
    switch (d.state) {
        case kPsPowder: Fall(r, x, y, m, side); break;
        case kPsLiquid:
            if (!Fall(r, x, y, m, side) && d.flow > 0) Slide(x, y, side, d.flow, m);
            break;
        case kPsGas:
        case kPsFire: MoveGas(r, x, y, d.lift, m); break;
        default: break;
    }
}

// Each element's phase thresholds as the nearest floats on the side that
// keeps every comparison with a cell's float temperature as it is in double:
// the scan compares without widening, from 16-byte rows instead of `pdef`.
struct PhaseTable {
    struct Row {
        float hiT, loT;
        int32_t hiTo, loTo;
    };
    Row row[kPElements];
    PhaseTable() {
        for (int t = 0; t < kPElements; ++t) {
            float hi = static_cast<float>(pdef[t].hiT), lo = static_cast<float>(pdef[t].loT);
            if (hi < pdef[t].hiT) hi = std::nextafter(hi, HUGE_VALF);
            if (lo > pdef[t].loT) lo = std::nextafter(lo, -HUGE_VALF);
            row[t] = {hi, lo, pdef[t].hiTo, pdef[t].loTo};
        }
    }
};
const PhaseTable phases;

// The caller has skipped empty cells and cells already processed in this step.
HOT void VisitCell(PDraws& r, int x, int y, uint8_t m) {
    PCell& q = PAt(x, y);
    q.mark = m;
    const PhaseTable::Row& d = phases.row[q.type];
    int change = q.temp >= d.hiT ? d.hiTo : q.temp <= d.loT ? d.loTo : -1;
    if (change >= 0) {
        PDrawingThroughPrs(r, [&] { PwTransform(x, y, change); });
        return;
    }
    if (PRuleHasWork(q.type, x, y)) {
        PRuleOutcome rule = PRunMaterialRule(r.state, x, y);
        r.state = rule.state;
        if (rule.done) return;
    }
    MoveByState(r, x, y, pdef[q.type], m);
}

#undef HOT

// The cells of a row still to visit, as bits in scan order: bit p (word
// p / 64, bit p % 64) is the p-th cell the scan meets.
constexpr int kRowWords = (kPW + 63) / 64;
using RowBits = std::array<uint64_t, kRowWords>;
static_assert(kPW % 4 == 0, "cells are sorted four at a time");

inline bool ToVisit(const PCell& c, uint8_t m) { return c.type != kPEmpty && c.mark != m; }

// Four cells' flags, first cell in bit 0, in the opposite order.
inline uint64_t Reversed4(uint64_t f) { return ((f & 1) << 3) | ((f & 2) << 1) | ((f & 4) >> 1) | ((f & 8) >> 3); }

// Which of the four cells from `cells` are non-empty and not yet processed
// in this step, first cell in bit 0.
inline uint64_t Visit4(const PCell* cells, uint8_t m) {
#if defined(__SSE2__)
    // The first four bytes of four cells, from two loads of two cells.
    __m128 a = _mm_loadu_ps(reinterpret_cast<const float*>(cells));
    __m128 b = _mm_loadu_ps(reinterpret_cast<const float*>(cells + 2));
    __m128i heads = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    __m128i empty = _mm_cmpeq_epi32(_mm_and_si128(heads, _mm_set1_epi32(0xFF)), _mm_setzero_si128());
    __m128i done = _mm_cmpeq_epi32(_mm_srli_epi32(heads, 24), _mm_set1_epi32(m));
    return ~static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(empty, done)))) & 15;
#else
    uint64_t visit = 0;
    for (int k = 0; k < 4; ++k) visit |= static_cast<uint64_t>(ToVisit(cells[k], m)) << k;
    return visit;
#endif
}

// Which cells of a row are non-empty and not yet processed in this step.
// Finding them up front, four cells at a time, spares the scan a
// hard-to-predict branch on every cell of a mixed row.
template <bool kLeftToRight>
RowBits CellsToVisit(const PCell* row, uint8_t m) {
    RowBits bits;
    for (int w = 0; w < kRowWords; ++w) {
        uint64_t word = 0;
        int groups = std::min(16, (kPW - 64 * w) / 4);
        for (int g = 0; g < groups; ++g) {
            int p = 64 * w + 4 * g;
            uint64_t visit = Visit4(row + (kLeftToRight ? p : kPW - 4 - p), m);
            word |= (kLeftToRight ? visit : Reversed4(visit)) << (4 * g);
        }
        bits[w] = word;
    }
    return bits;
}

// Visits the cells of row y in the scan's direction. A cell already changed by
// an earlier visit in the row is checked again before its own. Takes and
// returns the generator's state rather than a reference, so that it stays in
// a register throughout.
template <bool kLeftToRight>
[[gnu::noinline]] uint32_t ScanRow(uint32_t state, int y, uint8_t m) {
    PDraws r{state};
    const PCell* row = &powder.pg[y * kPW];
    RowBits bits = CellsToVisit<kLeftToRight>(row, m);
    int count = 0;
    for (uint64_t word : bits) count += std::popcount(word);
    if (count > kPW * 7 / 8) {
        // A full row gains nothing from the bits: the plain walk predicts well.
        for (int p = 0; p < kPW; ++p) {
            int x = kLeftToRight ? p : kPW - 1 - p;
            if (ToVisit(row[x], m)) VisitCell(r, x, y, m);
        }
        return r.state;
    }
    for (int w = 0; w < kRowWords; ++w) {
        uint64_t word = bits[w];
        while (word != 0) {
            int p = w * 64 + std::countr_zero(word);
            word &= word - 1;
            int x = kLeftToRight ? p : kPW - 1 - p;
            if (!ToVisit(row[x], m)) continue;
            int type = row[x].type;
            VisitCell(r, x, y, m);
            // A plant or clone may have just put a fresh cell beside it; if
            // that is the next one along the scan, it is visited in this step
            // like any other.
            int ahead = kLeftToRight ? x + 1 : x - 1, q = p + 1;
            if ((type == kPPlant || type == kPClone) && q < kPW && ToVisit(row[ahead], m)) {
                if (q >> 6 == w)
                    word |= uint64_t{1} << (q & 63);
                else
                    bits[q >> 6] |= uint64_t{1} << (q & 63);
            }
        }
    }
    return r.state;
}

}  // namespace

// Rows go bottom up so that a falling cell moves once; each row's direction is
// drawn so that nothing drifts consistently to one side.
void PwMovementPass(uint8_t m) {
    PDraws r{powder.prs};
    for (int y = kPH - 1; y >= 0; --y) {
        if (r.Next() & 1)
            r.state = ScanRow<true>(r.state, y, m);
        else
            r.state = ScanRow<false>(r.state, y, m);
    }
    powder.prs = r.state;
}
