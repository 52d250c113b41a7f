// Colours, clipping and the drawing primitives of the back buffer.
//
// Coordinates are back-buffer pixels, origin top-left, y downwards.
// Rectangles are half-open (right and bottom excluded). Colour arguments are
// 0x00BBGGRR (red in the low byte), as stored in scenes and records; ToPixel
// is the one place where they become the buffer's 0x00RRGGBB.
// Every primitive, text routine and SetPx honours the clip `drawing.clip`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/rect.h"
#include "kit/surface.h"

// --- colours (0x00BBGGRR) ---
constexpr uint32_t Rgb(int r, int g, int b) {
    return (uint32_t(r) & 0xFF) | ((uint32_t(g) & 0xFF) << 8) | ((uint32_t(b) & 0xFF) << 16);
}
// 0x00BBGGRR -> 0x00RRGGBB for the pixel array.
constexpr uint32_t ToPixel(uint32_t colour) {
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// The desktop's colour scheme.
constexpr uint32_t kFace = Rgb(192, 192, 192);           // frames, buttons, menus, taskbar
constexpr uint32_t kLight = Rgb(223, 223, 223);          // inner highlight of raised bevels
constexpr uint32_t kShadow = Rgb(128, 128, 128);         // inner shadow, separators, disabled text
constexpr uint32_t kWhite = Rgb(255, 255, 255);          // outer highlight, text boxes
constexpr uint32_t kBlack = Rgb(0, 0, 0);                // outer shadow, text
constexpr uint32_t kTrack = Rgb(228, 228, 228);          // scroll-bar track
constexpr uint32_t kHighlight = Rgb(0, 0, 128);          // selected menu item, icon label
constexpr uint32_t kDesktop = Rgb(0, 128, 128);          // desktop background
constexpr uint32_t kInactiveTitle = Rgb(212, 212, 212);  // title text of unfocused windows

// The nine trail colours, from which the viewport builds its trail pens.
extern const uint32_t kTrailPalette[9];

// --- pens and brushes ---
// A pen is a plain value: making one costs nothing, so no pen or brush cache is kept.
struct Pen {
    uint32_t colour = 0;  // 0x00BBGGRR
    int32_t width = 1;    // 1 or 2 px; 0 draws no outline
    bool dotted = false;  // 3 px on, 3 px off, gaps left untouched (1 px pens)
};
struct Brush {
    uint32_t colour = 0;  // 0x00BBGGRR
    bool hollow = true;   // true: interior left untouched
};
constexpr Pen kNoPen{0, 0, false};
constexpr Brush kHollow{0, true};
constexpr Brush Solid(uint32_t colour) { return {colour, false}; }

constexpr Pen pBlack{kBlack, 1, false};
constexpr Pen pWhite{kWhite, 1, false};
constexpr Pen pShadow{kShadow, 1, false};

struct Pt {
    int32_t x = 0, y = 0;
};

// --- clip ---
struct DrawState {
    Rect clip{0, 0, kStartW, kStartH};     // the clip in force; always inside the buffer
    Rect winClip{0, 0, kStartW, kStartH};  // client rectangle of the window being drawn (set by the frame cycle)
};
extern DrawState drawing;

// Clip to rc (intersected with the buffer; an empty intersection clips everything).
void SetClip(const Rect& rc);
// Remove the clip: the whole buffer is drawable.
void ClearClip();
// Clip = drawing.winClip, narrowed to the open scroll area's rectangle when there is one.
void ApplyUiClip();
inline bool InClip(int32_t x, int32_t y) { return drawing.clip.Contains(x, y); }
// Direct pixel write, 0x00RRGGBB, dropped outside the clip.
inline void SetPx(int32_t x, int32_t y, uint32_t pixel) {
    if (InClip(x, y)) surface.px[y * surface.W + x] = pixel;
}

// --- primitives ---
void Fill(const Rect& rc, uint32_t colour);
// Writes `pixel` (already 0x00RRGGBB) to n consecutive pixels from p, no clip.
void FillPixels(uint32_t* p, size_t n, uint32_t pixel);
// A line's last point is not drawn, so polylines do not paint shared vertices twice.
void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Pen& pen);
void Polyline(const Pt* pts, int32_t count, const Pen& pen);
// The same for points the caller knows to lie in `bounds`: inside the clip, they need no scan.
void Polyline(const Pt* pts, int32_t count, const Pen& pen, const Rect& bounds);
// Ellipse inscribed in rc (half-open): interior with the brush, outline with the pen.
void Ellipse(const Rect& rc, const Pen& pen, const Brush& brush);
// Part of the outline of Ellipse(rc): from the ray through (xs, ys) counter-clockwise
// (as seen on screen) to the ray through (xe, ye). Equal rays draw the whole outline.
void Arc(const Rect& rc, int32_t xs, int32_t ys, int32_t xe, int32_t ye, const Pen& pen);
// Outline just inside rc with the pen, interior with the brush.
void Rectangle(const Rect& rc, const Pen& pen, const Brush& brush);

// --- the desktop look ---
// Two-pixel frame just inside rc: style 0 raised, 1 sunken field, other values pressed button.
void Bevel(const Rect& rc, int32_t style);
// One-pixel frame just inside rc.
void BevelThin(const Rect& rc, bool raised);
// Small black triangle (rows 1, 3, 5, 7 px) centred in rc.
void DrawArrow(const Rect& rc, bool up);
// Check mark 7 x 7 px with its top-left corner at (x, y).
void DrawTick(int32_t x, int32_t y, uint32_t colour);
// Line with an open 7 px arrowhead at (x2, y2); coordinates are truncated toward zero.
void Arrow(double x1, double y1, double x2, double y2, const Pen& pen);
