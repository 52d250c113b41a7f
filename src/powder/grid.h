// The powder sandbox's cell grid, its random generator and the three
// primitive cell operations shared by the step and the window.
#pragma once

#include <cstdint>
#include <vector>

#include "powder/elements.h"

constexpr int kPW = 400;  // grid width in cells; x grows to the right
constexpr int kPH = 240;  // grid height in cells; y grows downwards, with gravity
constexpr int kPCells = kPW * kPH;

constexpr uint32_t kPSeed = 88172645u;  // `powder.prs` at start-up

// Fresh fire and smoke live base + (draw % spread) steps.
constexpr int kPFireLifeBase = 20, kPFireLifeSpread = 30;
constexpr int kPSmokeLifeBase = 120, kPSmokeLifeSpread = 100;

constexpr float kPMinTemp = -273.0f;  // °C, a cell's temperature never goes below
constexpr float kPMaxTemp = 4000.0f;  // nor above

// One cell. An empty cell has `type` 0 and its other bytes are left-overs:
// erasing clears only `type`.
struct PCell {
    uint8_t type;  // element index 0..29
    uint8_t life;  // fire and smoke: steps left; 0 elsewhere
    uint8_t aux;   // clone: the element it copies; 0 elsewhere
    uint8_t mark;  // 1 or 2: processed in the current step; 255: thrown by the current blast; 0 fresh
    float temp;    // °C, -273..4000
};
static_assert(sizeof(PCell) == 8, "the step and the renderer walk the grid as packed 8-byte cells");

// Neighbour order for every four-neighbour scan: left, right, up, down.
inline constexpr int kPNeighbourDx[4] = {-1, 1, 0, 0};
inline constexpr int kPNeighbourDy[4] = {0, 0, -1, 1};

// A pending explosion centred on cell (x, y).
struct Boom {
    int32_t x, y;
    int32_t radius;  // cells; the blast reaches twice as far
};

// The sandbox's program-wide state; ResetPowder starts it afresh.
struct PowderState {
    // Cell (x, y) is powder.pg[y * kPW + x]. Emptied only by clearing, never reallocated.
    PCell pg[kPCells] = {};
    // The one generator behind every random choice of the sandbox, the renderer's
    // flicker included, so a grid and a state always evolve the same way.
    uint32_t prs = kPSeed;
    int32_t pFrame = 0;        // steps taken since start-up; only grows
    std::vector<Boom> pBooms;  // explosions queued during the current step
};
extern PowderState powder;

inline bool PInside(int x, int y) { return x >= 0 && x < kPW && y >= 0 && y < kPH; }
inline PCell& PAt(int x, int y) { return powder.pg[y * kPW + x]; }

// The generator's successor function (xorshift 13, 17, 5).
constexpr uint32_t PNextState(uint32_t x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}
// Maps a draw to a uniform number in [0, 1).
constexpr double PUnitOf(uint32_t draw) { return (draw & 0xFFFFFFu) * (1.0 / 16777216.0); }

// Advances `powder.prs` once and returns the new state.
inline uint32_t PDraw() { return powder.prs = PNextState(powder.prs); }
// A uniform number in [0, 1) from one draw.
inline double PUnit() { return PUnitOf(PDraw()); }

// Makes (x, y), which must be inside the grid, a fresh cell of element `type`.
void PSet(int x, int y, int type);
// Applies an element (1..29) or a tool (100..102) under a brush of radius `brush`
// cells (1..30), a square or a disc, centred on (x, y).
void PaintDisc(int x, int y, int what, double brush, bool square);

// Whether a cell of element `sType` may move by (0 or ±1, `dy`) into a
// non-empty cell of element `dType`. Moving into an empty cell is always allowed.
enum class PMoveRule : uint8_t {
    kBlocked,
    kAllowed,
    kOneInFour,  // allowed when a draw is a multiple of four: gases mixing sideways
};
inline PMoveRule PMoveRuleFor(int sType, int dType, int dy) {
    const PDef& s = pdef[sType];
    const PDef& d = pdef[dType];
    bool dFluid = d.state == kPsLiquid || d.state == kPsGas || d.state == kPsFire;
    auto allowedIf = [](bool ok) { return ok ? PMoveRule::kAllowed : PMoveRule::kBlocked; };
    switch (s.state) {
        case kPsPowder:
        case kPsLiquid:
            // A falling or flowing cell may only sink, into a lighter fluid below it.
            return allowedIf(dy == 1 && dFluid && s.weight > d.weight);
        case kPsGas:
        case kPsFire:
            // Gases sort themselves by lift; sideways they mix slowly with other gases.
            if (d.state != kPsGas) return PMoveRule::kBlocked;
            if (dy == -1) return allowedIf(s.lift > d.lift);
            if (dy == 0) return sType != dType ? PMoveRule::kOneInFour : PMoveRule::kBlocked;
            return allowedIf(d.lift > s.lift);
        default: return PMoveRule::kBlocked;
    }
}

// PMoveRuleFor for every vertical direction and pair of elements, so that a
// move costs one lookup; an empty destination is always allowed.
struct PMoveTable {
    PMoveRule rule[3][kPElements][kPElements];  // [dy + 1][source][destination]
    PMoveTable();
};
extern const PMoveTable pMoves;

// PMove, drawing through `draw` instead of `powder.prs`: the step keeps the generator
// in a register while it walks the grid.
template <class Draw>
inline bool PMoveDrawing(int x, int y, int dx, int dy, uint8_t mark, Draw&& draw) {
    int nx = x + dx, ny = y + dy;
    if (!PInside(nx, ny)) return false;
    PCell& src = PAt(x, y);
    PCell& dst = PAt(nx, ny);
    PMoveRule rule = pMoves.rule[dy + 1][src.type][dst.type];
    if (rule == PMoveRule::kBlocked) return false;
    if (rule == PMoveRule::kOneInFour && (draw() & 3) != 0) return false;
    PCell moving = src;
    src = dst;
    dst = moving;
    src.mark = mark;
    dst.mark = mark;
    return true;
}

// Moves the cell at (x, y) by (dx, dy), dx and dy each -1, 0 or +1, if the
// destination is free or may be displaced by it; both cells then carry
// `mark`. Returns whether it moved.
inline bool PMove(int x, int y, int dx, int dy, uint8_t mark) {
    return PMoveDrawing(x, y, dx, dy, mark, [] { return PDraw(); });
}
