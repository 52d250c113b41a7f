// Vertical scroll areas. The caller brackets its drawing between ScrollBegin
// and ScrollEnd and draws its content shifted up by `pos`; ScrollEnd measures
// the content from where the drawing ended, so `content` lags one frame.
#pragma once

#include <cstdint>

#include "kit/rect.h"

struct Scroll {
    int32_t pos = 0;      // how far the content is moved up, px; 0 shows the top
    int32_t content = 0;  // content height measured by the last ScrollEnd, px
    int32_t grab = 0;     // while the thumb is dragged: mouse y minus thumb top at the press
};

constexpr int32_t kScrollBarW = 16;  // bar width, and the arrow buttons' size
constexpr int32_t kScrollMinThumb = 18;
constexpr int32_t kScrollArrowStep = 6;  // px per frame while an arrow is held
constexpr int32_t kScrollWheelDiv = 4;   // 120 per notch / 4 = 30 px

// Handles the wheel, clamps pos, turns on the scroll clip and returns the
// rectangle to draw in (area less the bar when the content did not fit last frame).
Rect ScrollBegin(const Rect& area, Scroll& scroll);
// endY: the screen y just below the last drawn content (with the scrolling applied).
// Turns the scroll clip off, measures the content, runs and draws the bar
// (taking three widget ids when it shows one).
void ScrollEnd(const Rect& area, Scroll& scroll, int32_t endY);
