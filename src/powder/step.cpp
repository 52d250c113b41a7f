#include "powder/step.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "powder/grid.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

int32_t pFrame = 0;
std::vector<Boom> pBooms;

namespace {

constexpr float kAmbient = 22.0f;        // °C that exposed cells relax towards
constexpr double kMaxConduct = 251;      // conductivity of the best conductors
constexpr double kExchangeRate = 0.2;    // share of a difference crossing a pair of perfect conductors
constexpr double kExposureRate = 0.006;  // share of the gap to ambient lost per open side

constexpr double kSaltDissolve = 0.03;  // per step and per water neighbour
constexpr double kAcidEat = 0.05;       // per step and per neighbour
constexpr double kAcidSpent = 0.3;      // the acid is used up by a meal
constexpr double kPlantGrow = 0.01;     // per step and per water neighbour
constexpr double kCloneEmit = 0.4;      // per step

constexpr int kFireHeatPerLife = 8, kFireHeatBase = 300;  // a burning cell's °C from its life
constexpr float kQuenchHeat = 40.0f;                      // °C a fire gives to the water that puts it out
constexpr double kSmokeFromFire = 0.35;                   // chance that a fire leaves smoke
constexpr float kSmokeTemp = 100.0f;
constexpr float kTransformFireMinTemp = 500.0f;
constexpr float kThermiteLavaTemp = 2500.0f;
constexpr float kLavaMinTemp = 1300.0f;

constexpr int kDetonationLife = 15;  // an ignited explosive's brief flame
constexpr float kDetonationTemp = 800.0f;
constexpr float kIgnitionTemp = 700.0f;
constexpr int kBlastFireLifeBase = 10, kBlastFireLifeSpread = 20;
constexpr int kChainFireLife = 12;  // an explosive set off by a neighbouring blast
constexpr float kChainFireTemp = 900.0f;
constexpr int kBurntWoodLife = 40;
constexpr float kBurntWoodTemp = 700.0f;
constexpr float kThrowHeat = 150.0f;  // °C a thrown cell gains
constexpr double kThrowReach = 0.9;   // share of the remaining blast range a cell flies
constexpr uint8_t kThrownMark = 255;

// Positions of cells thrown by the blast being processed; reused between blasts.
std::vector<int32_t> thrown;

bool IsExplosive(int type) { return type == kPGunpowder || type == kPNitro; }
int32_t BlastRadius(int type) { return type == kPNitro ? kNitroBlast : kGunpowderBlast; }
void QueueBoom(int x, int y, int type) { pBooms.push_back({x, y, BlastRadius(type)}); }

// ---- heat pass ----

// Share of a temperature difference that crosses between two elements in one
// heat pass, for every pair of elements: (c1 + c2) / 502 x 0.2. A pair with an
// empty cell gets 0: exchanging +0 or -0 then leaves both temperatures as they
// were, because no cell ever holds -0 (no rule can produce it), so a cell can
// exchange with its neighbours without first asking whether they are empty,
// a question with no predictable answer in a grid of mixed gas and air.
struct ExchangeTable {
    double k[kPElements][kPElements];
    ExchangeTable() : k{} {
        for (int a = 1; a < kPElements; ++a)
            for (int b = 1; b < kPElements; ++b)
                k[a][b] = (pdef[a].conduct + pdef[b].conduct) / (2 * kMaxConduct) * kExchangeRate;
    }
};
const ExchangeTable exchange;

// Exchanges heat between a cell of element `type` at temperature `t` and a
// neighbour, which may be empty.
void Exchange(float& t, int type, PCell& n) {
    float delta = static_cast<float>(exchange.k[type][n.type] * (n.temp - t));
    t = t + delta;
    n.temp = n.temp - delta;
}

int OpenSides(int x, int y, int i) {
    int n = 0;
    n += x == 0 || pg[i - 1].type == kPEmpty;
    n += x == kPW - 1 || pg[i + 1].type == kPEmpty;
    n += y == 0 || pg[i - kPW].type == kPEmpty;
    n += y == kPH - 1 || pg[i + kPW].type == kPEmpty;
    return n;
}

// The same four sides for a cell off every edge of the grid.
int OpenSidesInside(int i) {
    return (pg[i - 1].type == kPEmpty) + (pg[i + 1].type == kPEmpty) + (pg[i - kPW].type == kPEmpty) +
           (pg[i + kPW].type == kPEmpty);
}

// Relaxes a cell towards the ambient temperature through its open sides, then
// clamps and stores its temperature.
[[gnu::always_inline]] inline void Settle(PCell& q, float t, int open) {
    if (open > 0)
        t = t + static_cast<float>((kAmbient - t) * pdef[q.type].conduct / kMaxConduct * kExposureRate * open);
    q.temp = std::min(std::max(t, kPMinTemp), kPMaxTemp);  // no temperature is ever NaN
}

void HeatCell(int x, int y) {
    int i = y * kPW + x;
    PCell& q = pg[i];
    if (q.type == kPEmpty) return;
    float t = q.temp;
    if (x < kPW - 1) Exchange(t, q.type, pg[i + 1]);
    if (y < kPH - 1) Exchange(t, q.type, pg[i + kPW]);
    Settle(q, t, OpenSides(x, y, i));
}

// HeatCell for cell i off every edge: no neighbour to leave out.
[[gnu::always_inline]] inline void HeatCellInside(int i) {
    PCell& q = pg[i];
    if (q.type == kPEmpty) return;
    float t = q.temp;
    Exchange(t, q.type, pg[i + 1]);
    Exchange(t, q.type, pg[i + kPW]);
    Settle(q, t, OpenSidesInside(i));
}

// Each neighbouring pair is exchanged once, by its left or upper member, with
// the values as they stand at that moment of a top-to-bottom, left-to-right
// scan. Within a row every cell waits on the one before it, so a band of rows
// is walked as a staircase, each row two cells behind the one above: that is
// the same order for every pair that shares a cell, and it lets the processor
// overlap the rows' chains.
constexpr int kHeatBand = 4;  // divides kPH
constexpr int kHeatLag = 2;   // the least lag that keeps the scan's order
static_assert(kPH % kHeatBand == 0);

// Staircase column x of the band of rows from y: each row two cells behind
// the one above it.
void HeatBandColumn(int y, int x) {
    for (int k = 0; k < kHeatBand; ++k) {
        int xx = x - kHeatLag * k;
        if (xx >= 0 && xx < kPW) HeatCell(xx, y + k);
    }
}

// The columns whose cells all lie off the grid's edges need no edge tests:
// past the staircase's first columns and before the grid's last one, in
// every band but the first and the last.
constexpr int kHeatSteps = kPW + kHeatLag * (kHeatBand - 1);  // columns of a band's staircase
constexpr int kHeatInsideFrom = 1 + kHeatLag * (kHeatBand - 1);
constexpr int kHeatInsideTo = kPW - 1;

void HeatBand(int y) {
    if (y == 0 || y + kHeatBand == kPH) {
        for (int x = 0; x < kHeatSteps; ++x) HeatBandColumn(y, x);
        return;
    }
    for (int x = 0; x < kHeatInsideFrom; ++x) HeatBandColumn(y, x);
    for (int x = kHeatInsideFrom; x < kHeatInsideTo; ++x)
        for (int k = 0; k < kHeatBand; ++k) HeatCellInside((y + k) * kPW + x - kHeatLag * k);
    for (int x = kHeatInsideTo; x < kHeatSteps; ++x) HeatBandColumn(y, x);
}

void HeatPass() {
    for (int y = 0; y < kPH; y += kHeatBand) HeatBand(y);
}

// ---- material rules: each returns true when the cell is done for this step ----

// Most cells draw at least once a step, and every draw depends on the one
// before it, so the pass keeps the generator in a register rather than in
// `prs`, and hands it over only around the rules and changes that draw
// through `prs` themselves.
struct Draws {
    uint32_t state;
    uint32_t Next() { return state = PNextState(state); }
    double Unit() { return PUnitOf(Next()); }
};

// PwIgnite, PwTransform and PSet draw through `prs`: it is handed over for the call.
template <class Call>
void DrawingThroughPrs(Draws& r, Call&& call) {
    prs = r.state;
    call();
    r.state = prs;
}

// In a mixed grid whether a neighbour gives a rule a draw is a coin toss that
// the processor cannot learn, so the draw is made or not without a branch.
// Returns the draw's value, meaningless when `when` is false.
[[gnu::always_inline]] inline uint32_t DrawIf(Draws& r, bool when) {
    uint32_t next = PNextState(r.state);
    r.state = when ? next : r.state;
    return next;
}

// Whether a draw's unit number u gives u x 1000 < `perMille`, in integers:
// both sides scaled by 2^24 are exact. Never true for 0 per mille.
constexpr bool BelowPerMille(uint32_t draw, int perMille) {
    return uint64_t{draw & 0xFFFFFFu} * 1000 < static_cast<uint64_t>(perMille) << 24;
}

bool SaltRule(Draws& r, int x, int y) {
    for (int k = 0; k < 4; ++k) {
        int nx = x + pdx[k], ny = y + pdy[k];
        if (!PInside(nx, ny)) continue;
        bool water = PAt(nx, ny).type == kPWater;
        uint32_t draw = DrawIf(r, water);
        if (water & (PUnitOf(draw) < kSaltDissolve)) {
            PAt(nx, ny).type = kPSaltWater;
            PAt(x, y).type = kPEmpty;
            return true;
        }
    }
    return false;
}

bool AcidEats(int type) {
    switch (type) {
        case kPEmpty:
        case kPAcid:
        case kPMercury:
        case kPGlass:
        case kPDiamond:
        case kPFire: return false;
        default: return pdef[type].state != kPsGas;
    }
}

bool AcidRule(Draws& r, int x, int y) {
    for (int k = 0; k < 4; ++k) {
        int nx = x + pdx[k], ny = y + pdy[k];
        if (!PInside(nx, ny) || !AcidEats(PAt(nx, ny).type)) continue;
        if (r.Unit() < kAcidEat) {
            PAt(nx, ny).type = kPEmpty;
            if (r.Unit() < kAcidSpent) {
                PAt(x, y).type = kPEmpty;
                return true;
            }
        }
    }
    return false;
}

// Lava sets burnable neighbours alight but only heats explosives, which then
// go off through their own phase change.
void LavaRule(Draws& r, int x, int y) {
    for (int k = 0; k < 4; ++k) {
        int nx = x + pdx[k], ny = y + pdy[k];
        if (!PInside(nx, ny)) continue;
        int t = PAt(nx, ny).type;
        int f = IsExplosive(t) ? 0 : pdef[t].flammability;  // an empty cell's is 0
        if (BelowPerMille(DrawIf(r, f > 0), f)) DrawingThroughPrs(r, [&] { PwIgnite(nx, ny); });
    }
}

bool SmokeRule(PCell& q) {
    if (q.life == 0 || --q.life == 0) {
        q.type = kPEmpty;
        return true;
    }
    return false;
}

void PlantRule(Draws& r, int x, int y) {
    for (int k = 0; k < 4; ++k) {
        int nx = x + pdx[k], ny = y + pdy[k];
        if (!PInside(nx, ny) || PAt(nx, ny).type != kPWater) continue;
        if (r.Unit() < kPlantGrow) {
            DrawingThroughPrs(r, [&] { PSet(nx, ny, kPPlant); });
            return;
        }
    }
}

// A clone first learns the first material that touches it, then keeps
// emitting it into a random free neighbour.
void CloneRule(Draws& r, int x, int y, PCell& q) {
    if (q.aux == 0) {
        for (int k = 0; k < 4; ++k) {
            int nx = x + pdx[k], ny = y + pdy[k];
            if (!PInside(nx, ny)) continue;
            int t = PAt(nx, ny).type;
            if (t != kPEmpty && t != kPClone) {
                q.aux = static_cast<uint8_t>(t);
                return;
            }
        }
        return;
    }
    if (r.Unit() < kCloneEmit) {
        int k = r.Next() & 3;
        int nx = x + pdx[k], ny = y + pdy[k];
        if (PInside(nx, ny) && PAt(nx, ny).type == kPEmpty) DrawingThroughPrs(r, [&] { PSet(nx, ny, q.aux); });
    }
}

void BurnOut(Draws& r, PCell& q) {
    if (r.Unit() < kSmokeFromFire) {
        q.type = kPSmoke;
        q.temp = kSmokeTemp;
        q.life = static_cast<uint8_t>(kPSmokeLifeBase + r.Next() % kPSmokeLifeSpread);
    } else {
        q.type = kPEmpty;
    }
}

bool FireRule(Draws& r, int x, int y, PCell& q) {
    if (q.life == 0 || --q.life == 0) {
        BurnOut(r, q);
        return true;
    }
    q.temp = static_cast<float>(q.life * kFireHeatPerLife + kFireHeatBase);
    for (int k = 0; k < 4; ++k) {
        int nx = x + pdx[k], ny = y + pdy[k];
        if (!PInside(nx, ny)) continue;
        PCell& n = PAt(nx, ny);
        if (n.type == kPWater || n.type == kPSaltWater) {
            n.temp += kQuenchHeat;
            q.type = kPEmpty;
            return true;
        }
        int f = pdef[n.type].flammability;  // an empty cell's is 0
        if (BelowPerMille(DrawIf(r, f > 0), f)) DrawingThroughPrs(r, [&] { PwIgnite(nx, ny); });
    }
    return false;
}

// Runs the element's own rule; returns true when the cell must not move. The
// elements with a rule are listed again in RuleTriggers, which decides when
// this is called.
bool MaterialRule(Draws& r, int x, int y, PCell& q) {
    switch (q.type) {
        case kPSalt: return SaltRule(r, x, y);
        case kPAcid: return AcidRule(r, x, y);
        case kPLava: LavaRule(r, x, y); return false;
        case kPSmoke: return SmokeRule(q);
        case kPPlant: PlantRule(r, x, y); return true;
        case kPClone: CloneRule(r, x, y, q); return true;
        case kPFire: return FireRule(r, x, y, q);
        default: return false;
    }
}

struct RuleOutcome {
    uint32_t state;  // the generator after the rule's draws
    bool done;
};

// Takes and returns the generator's state rather than a reference, so that it
// stays in a register on both sides.
[[gnu::noinline]] RuleOutcome RunMaterialRule(uint32_t state, int x, int y) {
    Draws r{state};
    bool done = MaterialRule(r, x, y, PAt(x, y));
    return {r.state, done};
}

// ---- movement ----

#define HOT [[gnu::always_inline]] inline

HOT bool Move(Draws& r, int x, int y, int dx, int dy, uint8_t m) {
    return PMoveDrawing(x, y, dx, dy, m, [&r] { return r.Next(); });
}

// Straight down, else one diagonal then the other; `side` is the diagonal drawn first.
HOT bool Fall(Draws& r, int x, int y, uint8_t m, int& side) {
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
HOT void MoveGas(Draws& r, int x, int y, double lift, uint8_t m) {
    int dx = static_cast<int>(r.Next() % 3) - 1;
    bool lifts = lift != 0;
    bool along = lifts & (PUnitOf(DrawIf(r, lifts)) < std::fabs(lift));
    uint32_t drawn = DrawIf(r, !along);
    int dy = along ? (lift > 0 ? -1 : 1) : static_cast<int>(drawn % 3) - 1;
    Move(r, x, y, dx, dy, m);
}

HOT void MoveByState(Draws& r, int x, int y, const PDef& d, uint8_t m) {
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

// The elements (as bits 1 << element) whose presence beside a cell gives its
// rule something to do; a rule that acts on its own, or an element without a
// rule, is absent. Most salt and lava cells have nothing of the kind around
// them, and are spared the call.
struct RuleTriggers {
    bool hasRule[kPElements] = {};
    uint32_t needs[kPElements] = {};  // 0: the rule always runs
    RuleTriggers() {
        // The elements of MaterialRule's cases.
        for (int t : {kPSalt, kPAcid, kPLava, kPSmoke, kPPlant, kPClone, kPFire}) hasRule[t] = true;
        for (int n = 1; n < kPElements; ++n) {
            uint32_t bit = uint32_t{1} << n;
            if (n == kPWater) needs[kPSalt] |= bit, needs[kPPlant] |= bit;
            if (AcidEats(n)) needs[kPAcid] |= bit;
            if (pdef[n].flammability > 0 && !IsExplosive(n)) needs[kPLava] |= bit;
        }
    }
};
const RuleTriggers triggers;

// The elements of the neighbours of (x, y) inside the grid, as bits.
HOT uint32_t NeighbourElements(int x, int y) {
    const PCell* c = &pg[y * kPW + x];
    uint32_t bits = 0;
    if (x > 0) bits |= uint32_t{1} << c[-1].type;
    if (x < kPW - 1) bits |= uint32_t{1} << c[1].type;
    if (y > 0) bits |= uint32_t{1} << c[-kPW].type;
    if (y < kPH - 1) bits |= uint32_t{1} << c[kPW].type;
    return bits;
}

HOT bool RuleHasWork(int type, int x, int y) {
    if (!triggers.hasRule[type]) return false;
    uint32_t needs = triggers.needs[type];
    return needs == 0 || (NeighbourElements(x, y) & needs) != 0;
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
HOT void VisitCell(Draws& r, int x, int y, uint8_t m) {
    PCell& q = PAt(x, y);
    q.mark = m;
    const PhaseTable::Row& d = phases.row[q.type];
    int change = q.temp >= d.hiT ? d.hiTo : q.temp <= d.loT ? d.loTo : -1;
    if (change >= 0) {
        DrawingThroughPrs(r, [&] { PwTransform(x, y, change); });
        return;
    }
    if (RuleHasWork(q.type, x, y)) {
        RuleOutcome rule = RunMaterialRule(r.state, x, y);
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
    Draws r{state};
    const PCell* row = &pg[y * kPW];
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

// Rows go bottom up so that a falling cell moves once; each row's direction is
// drawn so that nothing drifts consistently to one side.
void MovementPass(uint8_t m) {
    Draws r{prs};
    for (int y = kPH - 1; y >= 0; --y) {
        if (r.Next() & 1)
            r.state = ScanRow<true>(r.state, y, m);
        else
            r.state = ScanRow<false>(r.state, y, m);
    }
    prs = r.state;
}

// ---- explosions ----

// Walks from (x, y) along (ux, uy) until blocked or past `reach` cells; returns the landing cell.
void ThrowWalk(int x, int y, double ux, double uy, int reach, int& lx, int& ly) {
    lx = x;
    ly = y;
    for (int step = 1;; ++step) {
        int nx = static_cast<int>(std::lround(x + ux * step));
        int ny = static_cast<int>(std::lround(y + uy * step));
        if (!PInside(nx, ny) || PAt(nx, ny).type != kPEmpty) return;
        lx = nx;
        ly = ny;
        if (step > reach) return;
    }
}

void ThrowCell(int x, int y, int i, int j, double d, int radius) {
    int reach = static_cast<int>((2 * radius - d) * kThrowReach);
    int lx, ly;
    ThrowWalk(x, y, i / d, j / d, reach, lx, ly);
    if (lx == x && ly == y) return;
    PCell& dst = PAt(lx, ly);
    dst = PAt(x, y);
    dst.temp += kThrowHeat;
    dst.mark = kThrownMark;
    thrown.push_back(ly * kPW + lx);
    PAt(x, y).type = kPEmpty;
}

// Breakable solids near the centre burn or crumble to their powder.
void Shatter(PCell& c) {
    switch (c.type) {
        case kPWood:
        case kPPlant:
            c.type = kPFire;
            c.life = kBurntWoodLife;
            c.temp = kBurntWoodTemp;
            break;
        case kPGlass: c.type = kPSand; break;
        case kPBrick: c.type = kPStone; break;
        case kPIce: c.type = kPSnow; break;
        default: break;
    }
}

bool Breakable(int type) {
    return type == kPWood || type == kPPlant || type == kPGlass || type == kPBrick || type == kPIce;
}

void BlastCell(int x, int y, int i, int j, double d, int radius) {
    PCell& c = PAt(x, y);
    double falloff = 1 - d / radius;
    if (c.type == kPEmpty) {
        if (d <= radius && PUnit() < falloff * 0.5) {
            PSet(x, y, kPFire);
            c.life = static_cast<uint8_t>(kBlastFireLifeBase + PDraw() % kBlastFireLifeSpread);
        }
        return;
    }
    if (c.mark == kThrownMark || c.type == kPDiamond) return;
    if (IsExplosive(c.type)) {
        if (d > 0.5) QueueBoom(x, y, c.type);
        c.type = kPFire;
        c.life = kChainFireLife;
        c.temp = kChainFireTemp;
        return;
    }
    if (Breakable(c.type)) {
        if (d < radius && PUnit() < falloff * 0.5 + 0.1) Shatter(c);
        return;
    }
    if (pdef[c.type].state == kPsSolid) return;
    if (d > 0.5 && PUnit() < 1 - d / (2 * radius)) ThrowCell(x, y, i, j, d, radius);
}

void Explode(Boom b) {
    thrown.clear();
    int reach = 2 * b.radius;
    for (int j = -reach; j <= reach; ++j) {
        for (int i = -reach; i <= reach; ++i) {
            int x = b.x + i, y = b.y + j;
            if (!PInside(x, y)) continue;
            double d = std::sqrt(static_cast<double>(i * i + j * j));
            if (d > reach) continue;
            BlastCell(x, y, i, j, d, b.radius);
        }
    }
    for (int32_t at : thrown) pg[at].mark = 0;
}

// Blasts queued while exploding are set off in the same pass, up to the cap.
void ExplosionPass() {
    for (size_t m = 0; m < pBooms.size() && m < kMaxBoomsPerStep; ++m) Explode(pBooms[m]);
    pBooms.clear();
}

}  // namespace

void PwStep() {
    ++pFrame;
    uint8_t m = static_cast<uint8_t>(1 + (pFrame & 1));
    if ((pFrame & 1) == 0) HeatPass();
    MovementPass(m);
    ExplosionPass();
}

void PwTransform(int x, int y, int to) {
    PCell& c = PAt(x, y);
    int old = c.type;
    c.type = static_cast<uint8_t>(to);
    if (to == kPEmpty) return;
    if (to == kPFire) {
        c.aux = 0;
        c.temp = std::max(c.temp, kTransformFireMinTemp);
        c.life = static_cast<uint8_t>(kPFireLifeBase + PDraw() % kPFireLifeSpread);
        if (IsExplosive(old)) QueueBoom(x, y, old);
    } else if (to == kPSmoke) {
        c.aux = 0;
        c.life = static_cast<uint8_t>(kPSmokeLifeBase + PDraw() % kPSmokeLifeSpread);
    } else {
        c.life = 0;
        c.aux = 0;
        if (old == kPThermite && to == kPLava)
            c.temp = kThermiteLavaTemp;
        else if (to == kPLava && c.temp < kLavaMinTemp)
            c.temp = kLavaMinTemp;
    }
}

namespace {

// Life of a flame by fuel: slow fuels smoulder, gas flashes.
int FireLife(int type, uint32_t r1) {
    switch (type) {
        case kPBrokenCoal: return 120 + PDraw() % 60;
        case kPOil:
        case kPPlant: return 40 + PDraw() % 30;
        case kPGas: return 8 + (PDraw() & 7);
        case kPWood: return 70 + PDraw() % 50;
        case kPCoal: return 200 + PDraw() % 50;
        default: return 25 + r1 % 30;
    }
}

}  // namespace

void PwIgnite(int x, int y) {
    PCell& c = PAt(x, y);
    if (IsExplosive(c.type)) {
        QueueBoom(x, y, c.type);
        c.type = kPFire;
        c.life = kDetonationLife;
        c.temp = kDetonationTemp;
        return;
    }
    uint32_t r1 = PDraw();
    c.life = static_cast<uint8_t>(FireLife(c.type, r1));
    c.type = kPFire;
    c.temp = kIgnitionTemp;
    c.aux = 0;
}

void PwClear() {
    std::memset(pg, 0, sizeof pg);
    pBooms.clear();
}

std::array<int32_t, kPElements> PwCountCells() {
    std::array<int32_t, kPElements> n{};
    for (const PCell& c : pg) ++n[c.type];
    return n;
}

void ResetPowder() {
    PwClear();
    prs = kPSeed;
    pFrame = 0;
    pBrush = 4;
    pSquare = false;
    pBooms.clear();
    thrown.clear();
}
