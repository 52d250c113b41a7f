#include "powder/heat.h"

#include <algorithm>

#include "powder/grid.h"

namespace {

constexpr float kAmbient = 22.0f;        // °C that exposed cells relax towards
constexpr double kMaxConduct = 251;      // conductivity of the best conductors
constexpr double kExchangeRate = 0.2;    // share of a difference crossing a pair of perfect conductors
constexpr double kExposureRate = 0.006;  // share of the gap to ambient lost per open side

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
    n += x == 0 || powder.pg[i - 1].type == kPEmpty;
    n += x == kPW - 1 || powder.pg[i + 1].type == kPEmpty;
    n += y == 0 || powder.pg[i - kPW].type == kPEmpty;
    n += y == kPH - 1 || powder.pg[i + kPW].type == kPEmpty;
    return n;
}

// The same four sides for a cell off every edge of the grid.
int OpenSidesInside(int i) {
    return (powder.pg[i - 1].type == kPEmpty) + (powder.pg[i + 1].type == kPEmpty) +
           (powder.pg[i - kPW].type == kPEmpty) + (powder.pg[i + kPW].type == kPEmpty);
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
    PCell& q = powder.pg[i];
    if (q.type == kPEmpty) return;
    float t = q.temp;
    if (x < kPW - 1) Exchange(t, q.type, powder.pg[i + 1]);
    if (y < kPH - 1) Exchange(t, q.type, powder.pg[i + kPW]);
    Settle(q, t, OpenSides(x, y, i));
}

// HeatCell for cell i off every edge: no neighbour to leave out.
[[gnu::always_inline]] inline void HeatCellInside(int i) {
    PCell& q = powder.pg[i];
    if (q.type == kPEmpty) return;
    float t = q.temp;
    Exchange(t, q.type, powder.pg[i + 1]);
    Exchange(t, q.type, powder.pg[i + kPW]);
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

}  // namespace

void PwHeatPass() {
    for (int y = 0; y < kPH; y += kHeatBand) HeatBand(y);
}
