// The powder sandbox's cell grid, its random generator and the three
// primitive cell operations shared by the step and the window.
#pragma once

#include <cstdint>
#include <utility>

#include "powder/elements.h"

constexpr int kPW = 400;  // grid width in cells; x grows to the right
constexpr int kPH = 240;  // grid height in cells; y grows downwards, with gravity
constexpr int kPCells = kPW * kPH;

constexpr uint32_t kPSeed = 88172645u;  // `prs` at start-up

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

// Cell (x, y) is pg[y * kPW + x]. Emptied only by clearing, never reallocated.
extern PCell pg[kPCells];

// Neighbour order for every four-neighbour scan: left, right, up, down.
extern const int pdx[4];
extern const int pdy[4];

// The one generator behind every random choice of the sandbox, the renderer's
// flicker included, so a grid and a state always evolve the same way.
extern uint32_t prs;

// Brush radius in cells (1..30) and shape; set by the window, read by PaintDisc.
extern double pBrush;
extern bool pSquare;

inline bool PInside(int x, int y) { return x >= 0 && x < kPW && y >= 0 && y < kPH; }
inline PCell& PAt(int x, int y) { return pg[y * kPW + x]; }

// Advances `prs` once (xorshift 13, 17, 5) and returns the new state.
inline uint32_t PDraw() {
    uint32_t x = prs;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    prs = x;
    return x;
}
// A uniform number in [0, 1) from one draw.
inline double PUnit() { return (PDraw() & 0xFFFFFFu) * (1.0 / 16777216.0); }

// Makes (x, y), which must be inside the grid, a fresh cell of element `type`.
void PSet(int x, int y, int type);
// Applies an element (1..29) or a tool (100..102) under the brush centred on (x, y).
void PaintDisc(int x, int y, int what);

// Inline because the step tries up to three moves for most fluid cells.
namespace pmove_detail {

// A falling or flowing cell may only sink, into a lighter fluid below it.
inline bool CanSink(const PDef& s, const PDef& d, int dy) {
    bool fluid = d.state == kPsLiquid || d.state == kPsGas || d.state == kPsFire;
    return fluid && s.weight > d.weight && dy == 1;
}

// Gases sort themselves by lift; sideways they mix slowly with other gases.
inline bool CanDisplaceGas(int sType, const PDef& s, int dType, const PDef& d, int dy) {
    if (d.state != kPsGas) return false;
    if (dy == -1) return s.lift > d.lift;
    if (dy == 0) return sType != dType && (PDraw() & 3) == 0;
    return d.lift > s.lift;
}

}  // namespace pmove_detail

// Moves the cell at (x, y) by (dx, dy) if the destination is free or may be
// displaced by it; both cells then carry `mark`. Returns whether it moved.
inline bool PMove(int x, int y, int dx, int dy, uint8_t mark) {
    using namespace pmove_detail;
    int nx = x + dx, ny = y + dy;
    if (!PInside(nx, ny)) return false;
    PCell& src = PAt(x, y);
    PCell& dst = PAt(nx, ny);
    if (dst.type != kPEmpty) {
        const PDef& s = pdef[src.type];
        const PDef& d = pdef[dst.type];
        bool allowed = false;
        if (s.state == kPsPowder || s.state == kPsLiquid)
            allowed = CanSink(s, d, dy);
        else if (s.state == kPsGas || s.state == kPsFire)
            allowed = CanDisplaceGas(src.type, s, dst.type, d, dy);
        if (!allowed) return false;
    }
    std::swap(src, dst);
    src.mark = mark;
    dst.mark = mark;
    return true;
}
