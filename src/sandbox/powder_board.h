// The powder window's board: the grid scaled by a whole factor and centred in
// its field, painting strokes, the brush outline and the text about the cell
// under the pointer.
#pragma once

#include <cstdint>

#include "kit/rect.h"

struct PBoard {
    Rect area;       // the sunken field
    Rect inner;      // 2 px in: clips the cells and the brush outline
    int32_t s = 1;   // pixels per cell side, at least 1
    int32_t ox = 0;  // screen position of cell (0, 0); left of or above `inner` when cropped
    int32_t oy = 0;
};

constexpr int32_t kPStatusLen = 200;  // the status line holds 199 characters and the zero

// Where the grid sits in the field `area`.
PBoard PBoardLayout(const Rect& area);
// Cell column / row under a screen point; -1 left of or above the grid, past
// the last cell beyond it.
int32_t PCellX(const PBoard& b, int32_t mx);
int32_t PCellY(const PBoard& b, int32_t my);

// Draws the field, narrows the clip to `inner` and draws every cell (the
// flicker advances `powder.prs`). The caller restores the window's clip.
void PDrawBoard(const PBoard& b);
// Paints from the previous stroke cell to the cell (cx, cy), clamped into the
// grid, with element or tool `what`; an element gets one more dab at the end.
void PStrokeTo(int32_t cx, int32_t cy, int32_t what);
// The wheel, the stroke, the brush outline; returns whether the pointer is
// over a cell of the grid, with the cell's description in `status`.
bool PBoardMouse(const PBoard& b, wchar_t (&status)[kPStatusLen]);
