// How a cell looks on the board: its material colour with grain, glow and
// flicker, or its temperature on the heat ramp. Colours are 0x00BBGGRR.
#pragma once

#include <cstdint>

#include "powder/grid.h"

// The flicker of lava and water draws from a private copy of `powder.prs`; the board
// writes the copy back when any cell drew, so the flicker advances the
// sandbox's generator exactly as if the cells had drawn from it directly.
struct PFlicker {
    uint32_t rng;       // starts as `powder.prs`
    bool drew = false;  // a lava or water cell used it
};

// The heat view's ramp from -60 °C (blue) to 3000 °C (white).
uint32_t PHeatColor(double temp);
// The material colour of the non-empty cell c at (x, y).
uint32_t PCellColor(const PCell& c, int x, int y, PFlicker& flicker);
// The screen pixels (0x00RRGGBB) of grid row y, black for empty cells, in
// material colours or on the heat ramp; cells are coloured left to right, so
// the flicker draws in that order.
void PRowPixels(int y, bool heatView, PFlicker& flicker, uint32_t (&out)[kPW]);
