// The simulation's viewport inside the Laboratory window: the camera
// transforms, the viewport's pens, and the routine that handles the mouse and
// draws one frame of the simulation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/draw.h"
#include "kit/rect.h"
#include "physics/world.h"

// A viewport narrower or lower than this draws nothing and ignores the mouse.
constexpr int32_t kViewportMin = 20;

// Only the heaviest bodies bend light, which bounds the per-star and per-node work.
constexpr int32_t kMaxLens = 24;

struct LensT {
    double x = 0, y = 0;  // screen position of the body
    double m = 0;         // its mass
};

// What the viewport keeps from one frame to the next.
struct ViewportState {
    // The viewport of the frame being drawn (set by DrawViewport, read by every
    // layer and by the transforms).
    Rect vpRect;
    std::vector<LensT> lensL;      // at most kMaxLens targets, rebuilt every frame (lab/viewport_sky.h)
    std::vector<Rect> labelBoxes;  // the name labels placed in the last DrawBodies, in drawing order
};
extern ViewportState viewport;

// World to screen as one value, read once by loops over many points (trails):
// the same arithmetic as WorldToScreen, so the same pixels.
struct ScreenMap {
    double camX = 0, camY = 0, zoom = 1;
    double cx = 0, cy = 0;  // the centre of viewport.vpRect
    V2 operator()(double x, double y) const { return {(x - camX) * zoom + cx, (y - camY) * zoom + cy}; }
};
// The map of the camera `cam` and viewport.vpRect as they are now.
ScreenMap CurrentScreenMap();

// World and screen (back-buffer pixels, y down) through the camera `cam`; the
// world point cam.x, cam.y sits at the centre of viewport.vpRect.
V2 WorldToScreen(double x, double y);
V2 ScreenToWorld(double sx, double sy);

// Far beyond any screen, yet small enough that coordinates stay int32 after sums.
constexpr double kCoordLimit = 1 << 28;
// Truncation toward zero, as pixel positions are taken. Values beyond the
// int32 range (a body flung very far, an extreme zoom) are held at a large
// finite limit instead of overflowing; not-a-number goes to the low limit.
// Written as selections, not branches: the trails take a million of these a frame.
inline int32_t Trunc(double v) {
    const double low = v > -kCoordLimit ? v : -kCoordLimit;
    return int32_t(low > kCoordLimit ? kCoordLimit : low);
}

// printf-style formatting of a status text, cut to at most maxChars characters
// as the interface's fixed text buffers cut it.
std::wstring FormatCut(size_t maxChars, const wchar_t* format, ...);

// --- pens (colours 0x00BBGGRR) ---
constexpr Pen pGrid{Rgb(0, 120, 70), 1, false};     // space-time grid
constexpr Pen pBox{Rgb(190, 190, 190), 1, false};   // closed box
constexpr Pen pSel{Rgb(255, 240, 80), 1, true};     // selection, slingshot line, preview
constexpr Pen pVel{Rgb(90, 255, 255), 1, false};    // velocity arrows
constexpr Pen pAim{Rgb(255, 240, 80), 2, false};    // slingshot arrow
constexpr Pen pBeam{Rgb(150, 210, 255), 1, false};  // pulsar ring and beams
constexpr Pen pBH1{Rgb(255, 210, 120), 1, false};   // black-hole outer ring
constexpr Pen pBH2{Rgb(255, 150, 0), 2, false};     // black-hole rim
// Trail pens: the nine palette colours at 55 %; entry 8 draws black-hole trails.
extern const Pen penTr[9];
constexpr int32_t kBlackHoleTrail = 8;
// A 1 px pen with each component of the colour at 55 %, rounded down.
Pen TrailPenFor(uint32_t colour);

// Lines and polylines for the viewport, whose points may lie arbitrarily far
// outside it: segments are cut to a margin around viewport.vpRect before they are
// walked, so that a far-away point costs no more than a near one. Inside the
// margin the pixels are exactly those of the kit's Line and Polyline.
void ViewLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Pen& pen);
void ViewPolyline(const Pt* pts, int32_t count, const Pen& pen);
// The same for points the caller knows to lie in `bounds`, which spares the scans of every point.
void ViewPolyline(const Pt* pts, int32_t count, const Pen& pen, const Rect& bounds);

// Handles this frame's mouse in the viewport (tools, dragging, panning, zoom)
// and draws the sky, grid, box, trails, bodies and overlays, clipped to rc.
// Leaves the clip set to rc: the caller restores its own.
void DrawViewport(const Rect& rc);

// Start-up state of the viewport: no gesture, and the last viewport rectangle forgotten.
void ResetViewport();
