/*
 * Draws the Laboratory's simulation viewport each frame and provides the world-to-screen
 * transforms used by its layers. DrawViewport stores the rectangle in the shared `viewport` state,
 * runs this frame's mouse handling, then paints the sky and each enabled layer in a fixed order
 * under a clip. Every transform maps `lab.cam` to the centre of `viewport.vpRect`, so that
 * rectangle must be set before they are used. ViewLine and ViewPolyline trim far-off segments to a
 * margin box before handing them to the kit.
 */
#include "lab/viewport.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cwchar>

#include "kit/text_format.h"
#include "lab/viewport_bodies.h"
#include "lab/viewport_input.h"
#include "lab/viewport_overlay.h"
#include "lab/viewport_sky.h"
#include "session/state.h"
#include "session/template.h"

ViewportState viewport;

namespace {

constexpr uint32_t kSky = Rgb(0, 0, 20);
// Segments are cut this far outside the viewport: the kit's clip does the exact edge.
constexpr int32_t kCutMargin = 64;

Pen Darkened(uint32_t colour) {
    // Integer division rounds each component down to 55 %: 200 becomes 200 * 11 / 20 = 110.
    const auto part = [&](int shift) { return int((colour >> shift & 0xFF) * 11 / 20); };
    return {Rgb(part(0), part(8), part(16)), 1, false};
}

// Liang-Barsky: trims the segment to the box; false when nothing of it is inside.
bool CutToBox(const Rect& box, double& x1, double& y1, double& x2, double& y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    // p and q pair up with the left, right, top and bottom edges; an edge with p of zero runs
    // parallel to the segment, which is wholly outside when its q is negative.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - box.l, box.r - x1, y1 - box.t, box.b - y1};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // x2 is set before x1 because it needs the start point before that point is moved.
    x2 = x1 + t1 * dx, y2 = y1 + t1 * dy;
    x1 = x1 + t0 * dx, y1 = y1 + t0 * dy;
    return true;
}

// Negative insets widen the viewport by kCutMargin on every side.
Rect CutBox() { return Inset(viewport.vpRect, -kCutMargin, -kCutMargin, -kCutMargin, -kCutMargin); }

// The clip becomes the overlap of rc and the current clip, so the viewport never paints past what
// the caller allowed.
Rect ClipInside(const Rect& rc) {
    return {std::max(rc.l, drawing.clip.l), std::max(rc.t, drawing.clip.t), std::min(rc.r, drawing.clip.r),
            std::min(rc.b, drawing.clip.b)};
}

}  // namespace

const Pen penTr[9] = {Darkened(kTrailPalette[0]), Darkened(kTrailPalette[1]), Darkened(kTrailPalette[2]),
                      Darkened(kTrailPalette[3]), Darkened(kTrailPalette[4]), Darkened(kTrailPalette[5]),
                      Darkened(kTrailPalette[6]), Darkened(kTrailPalette[7]), Darkened(kTrailPalette[8])};

Pen TrailPenFor(uint32_t colour) { return Darkened(colour); }

std::wstring FormatCut(size_t maxChars, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring text = FormatTextV(maxChars + 1, format, args);
    va_end(args);
    return text;
}

ScreenMap CurrentScreenMap() {
    return {lab.cam.x, lab.cam.y, lab.cam.zoom, viewport.vpRect.l + 0.5 * viewport.vpRect.W(),
            viewport.vpRect.t + 0.5 * viewport.vpRect.H()};
}

V2 WorldToScreen(double x, double y) { return CurrentScreenMap()(x, y); }

V2 ScreenToWorld(double sx, double sy) {
    const double cx = viewport.vpRect.l + 0.5 * viewport.vpRect.W(), cy = viewport.vpRect.t + 0.5 * viewport.vpRect.H();
    return {(sx - cx) / lab.cam.zoom + lab.cam.x, (sy - cy) / lab.cam.zoom + lab.cam.y};
}

void ViewLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Pen& pen) {
    const Rect box = CutBox();
    // With both ends inside the margin box the kit draws the segment unchanged, so the pixels are
    // exactly its own.
    if (box.Contains(x1, y1) && box.Contains(x2, y2)) {
        Line(x1, y1, x2, y2, pen);
        return;
    }
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (CutToBox(box, ax, ay, bx, by)) Line(Trunc(ax), Trunc(ay), Trunc(bx), Trunc(by), pen);
}

void ViewPolyline(const Pt* pts, int32_t count, const Pen& pen) {
    const Rect box = CutBox();
    // When any point lies outside the box, the polyline is drawn segment by segment, each one
    // trimmed separately.
    const bool near = std::all_of(pts, pts + count, [&](const Pt& p) { return box.Contains(p.x, p.y); });
    if (near) {
        Polyline(pts, count, pen);
        return;
    }
    for (int32_t i = 1; i < count; ++i) ViewLine(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, pen);
}

void ViewPolyline(const Pt* pts, int32_t count, const Pen& pen, const Rect& bounds) {
    // When the bounds fit inside the cut box, every point does too, so the kit draws the polyline
    // directly.
    if (LiesIn(bounds, CutBox()))
        Polyline(pts, count, pen, bounds);
    else
        ViewPolyline(pts, count, pen);
}

void DrawViewport(const Rect& rc) {
    // A viewport that is too small returns before vpRect is stored, so input handling is skipped
    // and the previous rectangle stays.
    if (rc.W() < kViewportMin || rc.H() < kViewportMin) return;
    viewport.vpRect = rc;
    // Input runs after vpRect is stored, because its transforms read it, and before drawing, so
    // this frame's zoom and pan already show.
    HandleViewportInput();
    // The sky, then everything else clipped to it.
    Fill(rc, kSky);
    SetClip(ClipInside(rc));
    // The lenses are rebuilt before the stars and grid, which both read them.
    if (lab.show.lens || lab.show.grid) BuildLenses();
    if (lab.show.stars) DrawStars(rc);
    if (lab.show.grid) DrawGrid(rc);
    if (world.box) DrawBox();
    if (lab.show.trails && lab.show.trailLen >= 2) DrawTrails();
    DrawBodies();
    DrawSlingshot();
    DrawCreationPreview();
    DrawStatusText();
}

void ResetViewport() {
    viewport = ViewportState{};
    ResetGesture();
}
