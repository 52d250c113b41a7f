#include "sandbox/powder_board.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "kit/draw.h"
#include "kit/text_format.h"
#include "kit/widgets.h"
#include "powder/grid.h"
#include "sandbox/powder_colors.h"
#include "sandbox/powder_window.h"

namespace {

constexpr int32_t kFieldInset = 2;  // the sunken frame's width
constexpr uint32_t kFieldColour = Rgb(24, 24, 28);

// Writes grid row y into the first of its screen rows that the clip shows and
// copies that row into the others: one pass per grid row, whatever the scale.
// Every cell gets its colour, seen or not, so that the flicker draws the same
// numbers however much of the board the window shows.
void DrawRow(const PBoard& b, const Rect& clip, int y, PFlicker& flicker) {
    uint32_t pixels[kPW];
    PRowPixels(y, powderWindow.pHeatView, flicker, pixels);
    const int32_t top = std::max(b.oy + y * b.s, clip.t), bottom = std::min(b.oy + (y + 1) * b.s, clip.b);
    const int32_t l = std::max(b.ox, clip.l), r = std::min(b.ox + kPW * b.s, clip.r);
    if (top >= bottom || l >= r) return;
    uint32_t* line = surface.px + size_t(top) * surface.W;
    if (b.s == 2 && l == b.ox && r == b.ox + kPW * 2) {
        // The usual case, written without the per-cell clip.
        uint32_t* out = line + b.ox;
        for (int x = 0; x < kPW; ++x) out[2 * x] = out[2 * x + 1] = pixels[x];
    } else {
        for (int32_t px = l; px < r; ++px) line[px] = pixels[(px - b.ox) / b.s];
    }
    for (int32_t py = top + 1; py < bottom; ++py)
        std::memcpy(surface.px + size_t(py) * surface.W + l, line + l, sizeof(uint32_t) * (r - l));
}

void DrawCells(const PBoard& b) {
    const Rect clip = drawing.clip;
    PFlicker flicker{powder.prs};
    for (int y = 0; y < kPH; ++y) DrawRow(b, clip, y, flicker);
    if (flicker.drew) powder.prs = flicker.rng;
}

// The field around the grid; the grid itself is written whole by DrawCells.
void FillMargins(const PBoard& b) {
    const Rect grid{b.ox, b.oy, b.ox + kPW * b.s, b.oy + kPH * b.s};
    const Rect& a = b.area;
    Fill({a.l, a.t, a.r, std::min(grid.t, a.b)}, kFieldColour);
    Fill({a.l, std::max(grid.b, a.t), a.r, a.b}, kFieldColour);
    const int32_t t = std::max(grid.t, a.t), bottom = std::min(grid.b, a.b);
    Fill({a.l, t, std::min(grid.l, a.r), bottom}, kFieldColour);
    Fill({std::max(grid.r, a.l), t, a.r, bottom}, kFieldColour);
}

// Cells of the line from (x0, y0) to (x1, y1), both ends included.
template <typename Visit>
void Bresenham(int x0, int y0, int x1, int y1, Visit visit) {
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx - dy;
    for (;;) {
        visit(x0, y0);
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x0 += sx;
        }
        if (e2 < dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void StartStroke(int32_t state) {
    powderWindow.pDrawing = state;
    powderWindow.pLx = powderWindow.pLy = -1;
}

// A press counts as held in its own frame, so that a click shorter than a
// frame still paints.
void RunStroke(const PBoard& b, bool over) {
    bool pressedNow = false;
    if (over && powderWindow.pDrawing == 0 && (in.lPress || in.rPress)) {
        StartStroke(in.lPress ? 1 : 2);
        pressedNow = true;
    }
    if (powderWindow.pDrawing == 0) return;
    const bool left = powderWindow.pDrawing == 1;
    const bool held = (left ? in.lDown : in.rDown) || pressedNow;
    if (held) PStrokeTo(PCellX(b, in.mx), PCellY(b, in.my), left ? powderWindow.pL : powderWindow.pR);
    // The stroke ends once neither button is down.
    if (!in.lDown && !in.rDown) powderWindow.pDrawing = 0;
}

void ChangeBrushByWheel() {
    if (in.wheel == 0) return;
    powderWindow.pBrush = std::clamp(powderWindow.pBrush + (in.wheel > 0 ? 1 : -1), kPBrushMin, kPBrushMax);
    in.wheel = 0;
}

void DrawBrushOutline(const PBoard& b, int32_t cx, int32_t cy) {
    const int32_t r = int32_t(powderWindow.pBrush), s = b.s;
    const int32_t x = b.ox + cx * s, y = b.oy + cy * s, extra = 2 * (s / 2) + 1;
    const Rect rc{x - r * s, y - r * s, x + r * s + extra, y + r * s + extra};
    if (powderWindow.pSquare)
        Rectangle(rc, pWhite, kHollow);
    else
        Ellipse(rc, pWhite, kHollow);
}

void DescribeCell(int32_t cx, int32_t cy, wchar_t (&status)[kPStatusLen]) {
    const PCell& c = PAt(cx, cy);
    if (c.type == kPEmpty) {
        FormatInto(status, kPStatusLen, L"Vide   (x %d, y %d)", cx, cy);
    } else {
        const PDef& d = pdef[c.type];
        FormatInto(status, kPStatusLen, L"%s  %ls   %.0f °C   (x %d, y %d)   -   %ls", d.code, d.name, double(c.temp),
                   cx, cy, d.desc);
    }
}

}  // namespace

PBoard PBoardLayout(const Rect& area) {
    PBoard b;
    b.area = area;
    b.inner = Inset(area, kFieldInset, kFieldInset, kFieldInset, kFieldInset);
    const int32_t w = b.inner.W(), h = b.inner.H();
    b.s = std::max(std::min(w / kPW, h / kPH), 1);
    b.ox = b.inner.l + (w - kPW * b.s) / 2;
    b.oy = b.inner.t + (h - kPH * b.s) / 2;
    return b;
}

int32_t PCellX(const PBoard& b, int32_t mx) { return mx < b.ox ? -1 : (mx - b.ox) / b.s; }
int32_t PCellY(const PBoard& b, int32_t my) { return my < b.oy ? -1 : (my - b.oy) / b.s; }

void PDrawBoard(const PBoard& b) {
    FillMargins(b);
    Bevel(b.area, 1);
    SetClip(Intersect(b.inner, drawing.clip));
    DrawCells(b);
}

void PStrokeTo(int32_t cx, int32_t cy, int32_t what) {
    const int px = std::clamp(cx, 0, kPW - 1), py = std::clamp(cy, 0, kPH - 1);
    const double brush = powderWindow.pBrush;
    const bool square = powderWindow.pSquare;
    if (powderWindow.pLx < 0)
        PaintDisc(px, py, what, brush, square);
    else
        Bresenham(powderWindow.pLx, powderWindow.pLy, px, py,
                  [=](int x, int y) { PaintDisc(x, y, what, brush, square); });
    // The extra dab thickens a click or a slow drag of a material.
    if (PIsElement(what)) PaintDisc(px, py, what, brush, square);
    powderWindow.pLx = px;
    powderWindow.pLy = py;
}

bool PBoardMouse(const PBoard& b, wchar_t (&status)[kPStatusLen]) {
    const bool over = Hover(b.inner);
    if (over) ChangeBrushByWheel();
    RunStroke(b, over);
    const int32_t cx = PCellX(b, in.mx), cy = PCellY(b, in.my);
    if (!over || !PInside(cx, cy)) return false;
    DrawBrushOutline(b, cx, cy);
    DescribeCell(cx, cy, status);
    return true;
}
