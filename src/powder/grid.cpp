/*
 * Holds the sandbox's single grid state and builds the move table once at start-up. PaintDisc
 * checks the code it is given, clamps the brush radius, and hands each in-grid cell under the
 * brush to PaintCell. PaintCell either applies a tool or places an element through PSet, which
 * resets the cell and draws fire and smoke lifetimes from powder.prs.
 */
#include "powder/grid.h"

#include <algorithm>

#include "powder/elements.h"

PowderState powder;

namespace {

constexpr int kMinBrush = 1, kMaxBrush = 30;
constexpr float kToolStep = 60.0f;   // °C added or removed per dab of a tool
constexpr double kPaintFill = 0.55;  // chance per empty cell for a non-solid element

// The r / 2 slack widens the disc slightly: for r = 2 the limit is 5, so offset (1, 2) is inside
// and (2, 2), at 8, is not.
bool InBrush(int i, int j, int r, bool square) { return square || i * i + j * j <= r * r + r / 2; }

void PaintCell(int x, int y, int what) {
    PCell& c = PAt(x, y);
    switch (what) {
        case kPToolErase: c.type = kPEmpty; return;
        case kPToolHeat:
            if (c.type != kPEmpty) c.temp = std::min(c.temp + kToolStep, kPMaxTemp);
            return;
        case kPToolCool:
            // Cooling stops at kPMinTemp, just as heating stops at kPMaxTemp.
            if (c.type != kPEmpty) c.temp = c.temp - kToolStep > kPMinTemp ? c.temp - kToolStep : kPMinTemp;
            return;
        default:
            if (c.type != kPEmpty) return;
            // Tools act on any cell, but elements only fill empty ones. Solids fill every empty
            // cell; other elements fill each with chance 0.55, one draw per cell.
            if (pdef[what].state == kPsSolid || PUnit() < kPaintFill) PSet(x, y, what);
    }
}

}  // namespace

void PSet(int x, int y, int type) {
    PCell& c = PAt(x, y);
    c.type = static_cast<uint8_t>(type);
    // Fire lives 20..49 steps and smoke 120..219, each from one draw.
    if (type == kPFire)
        c.life = static_cast<uint8_t>(kPFireLifeBase + PDraw() % kPFireLifeSpread);
    else if (type == kPSmoke)
        c.life = static_cast<uint8_t>(kPSmokeLifeBase + PDraw() % kPSmokeLifeSpread);
    else
        c.life = 0;
    c.aux = 0;
    c.mark = 0;
    c.temp = static_cast<float>(pdef[type].temp);
}

PMoveTable::PMoveTable() : rule{} {
    for (int dy = -1; dy <= 1; ++dy)
        for (int s = 0; s < kPElements; ++s)
            for (int d = 0; d < kPElements; ++d)
                rule[dy + 1][s][d] = d == kPEmpty ? PMoveRule::kAllowed : PMoveRuleFor(s, d, dy);
}
const PMoveTable pMoves;

void PaintDisc(int x, int y, int what, double brush, bool square) {
    // Codes that are neither an element nor a tool would index past the table.
    if (!PIsElement(what) && what != kPToolErase && what != kPToolHeat && what != kPToolCool) return;
    // The brush is truncated before clamping, so 0.7 becomes radius 1 and 45 becomes 30.
    int r = std::clamp(static_cast<int>(brush), kMinBrush, kMaxBrush);
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
            if (InBrush(i, j, r, square) && PInside(x + i, y + j)) PaintCell(x + i, y + j, what);
}
