#include "kit/draw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "kit/widgets.h"

// Window faces, the powder board and the desktop make spans the bulk of every
// frame; written four pixels a store instead of one, a full-window fill costs
// a quarter as much.
void FillPixels(uint32_t* p, size_t n, uint32_t pixel) {
    using Quad = uint32_t __attribute__((vector_size(16)));
    const Quad quad = {pixel, pixel, pixel, pixel};
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::memcpy(p + i, &quad, sizeof quad);
        std::memcpy(p + i + 4, &quad, sizeof quad);
    }
    for (; i < n; ++i) p[i] = pixel;
}

const uint32_t kTrailPalette[9] = {
    Rgb(220, 220, 220), Rgb(90, 210, 255), Rgb(100, 230, 110), Rgb(255, 225, 70), Rgb(255, 150, 40),
    Rgb(255, 205, 80),  Rgb(255, 70, 70),  Rgb(80, 150, 255),  Rgb(255, 150, 0),
};

DrawState drawing;

namespace {

// Dotted pens: 3 pixels painted, 3 skipped, the phase running on along a polyline.
constexpr int32_t kDotRun = 3;
constexpr double kTwoPi = 6.283185307179586;
// Arrow heads: barb length and its angle from the shaft.
constexpr double kBarbLen = 7.0, kBarbAngle = 0.45;
// Steps of a segment PolylineInside takes without the walk's loop.
constexpr int32_t kShortSteps = 2;

void FillSpan(int32_t y, int32_t x0, int32_t x1, uint32_t pixel) {
    if (y < drawing.clip.t || y >= drawing.clip.b) return;
    x0 = std::max(x0, drawing.clip.l);
    x1 = std::min(x1, drawing.clip.r);
    if (x1 > x0) FillPixels(surface.px + size_t(y) * surface.W + x0, size_t(x1 - x0), pixel);
}

// A pen's footprint at one point of its path: a width x width square.
void Stamp(int32_t x, int32_t y, const Pen& pen, uint32_t pixel) {
    if (pen.width <= 1) {
        SetPx(x, y, pixel);
        return;
    }
    const int32_t x0 = x - pen.width / 2, y0 = y - pen.width / 2;
    for (int32_t j = 0; j < pen.width; ++j) FillSpan(y0 + j, x0, x0 + pen.width, pixel);
}

bool DotOn(int32_t step) { return (step / kDotRun) % 2 == 0; }

// Bresenham from (x1, y1) towards (x2, y2), the end point excluded; `step`
// carries the dot phase from segment to segment.
// Bresenham for a solid one-pixel pen whose two ends lie inside the clip: the walk never
// leaves the ends' bounding box, so every pixel is inside too and goes straight to the surface.
// The same steps as Segment's, max(|dx|, |dy|) of them, chosen by masks instead of branches:
// on a slanted line they alternate in no pattern the processor could predict.
void SegmentInside(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel) {
    const int32_t dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int32_t sx = x1 < x2 ? 1 : -1;
    const int32_t rowStep = y1 < y2 ? surface.W : -surface.W;
    uint32_t* p = surface.px + size_t(y1) * surface.W + x1;
    int32_t err = dx + dy;
    for (int32_t left = std::max(dx, -dy); left > 0; --left) {
        *p = pixel;
        const int32_t e2 = 2 * err;
        const int32_t stepX = -int32_t(e2 >= dy), stepY = -int32_t(e2 <= dx);  // all ones or zero
        err += (dy & stepX) + (dx & stepY);
        p += (sx & stepX) + (rowStep & stepY);
    }
}

int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

// SegmentInside for every segment of a polyline whose points all lie inside the clip. A trail
// is such a polyline, a million segments a frame in a crowd, nearly all of them one or two
// steps long: those are drawn here without the walk's loop, SegmentInside walks the rare
// longer one.
void PolylineInside(const Pt* pts, int32_t count, uint32_t pixel) {
    for (int32_t i = 1; i < count; ++i) {
        const Pt a = pts[i - 1], b = pts[i];
        const int32_t dx = b.x - a.x, dy = b.y - a.y;
        const int32_t steps = std::max(std::abs(dx), std::abs(dy));
        if (steps > kShortSteps) {
            SegmentInside(a.x, a.y, b.x, b.y, pixel);
            continue;
        }
        if (steps == 0) continue;
        const ptrdiff_t at = ptrdiff_t(a.y) * surface.W + a.x;
        surface.px[at] = pixel;
        // The walk's second pixel, when there is one, is the diagonal or straight neighbour
        // towards the end: whichever of |dx| and |dy| is 2, the other is 0, 1 or 2.
        if (steps == 2) surface.px[at + ptrdiff_t(Sign(dy)) * surface.W + Sign(dx)] = pixel;
    }
}

bool AllInClip(const Pt* pts, int32_t count) {
    return std::all_of(pts, pts + count, [](const Pt& p) { return InClip(p.x, p.y); });
}

void Segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Pen& pen, int32_t& step) {
    const uint32_t pixel = ToPixel(pen.colour);
    if (pen.width == 1 && !pen.dotted && InClip(x1, y1) && InClip(x2, y2)) {
        SegmentInside(x1, y1, x2, y2, pixel);
        return;
    }
    const int32_t dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int32_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int32_t err = dx + dy;
    while (x1 != x2 || y1 != y2) {
        if (!pen.dotted || DotOn(step)) Stamp(x1, y1, pen, pixel);
        ++step;
        const int32_t e2 = 2 * err;
        // clang-format off
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
        // clang-format on
    }
}

// Span [x0, x1) of row y covered by the ellipse inscribed in box (pixel centres
// inside or on the ellipse); mirrored so the shape is exactly symmetric.
bool EllipseSpan(const Rect& box, int32_t y, int32_t& x0, int32_t& x1) {
    if (box.Empty()) return false;
    const double dy = double(2 * y + 1 - (box.t + box.b)) / double(box.b - box.t);
    if (dy < -1.0 || dy > 1.0) return false;
    const double half = double(box.r - box.l) * std::sqrt(1.0 - dy * dy) + 1e-9;
    x0 = int32_t(std::ceil((double(box.l + box.r) - half - 1.0) / 2.0));
    x1 = box.l + box.r - x0;
    return x1 > x0;
}

struct Ring {
    Rect outer, inner;
};
// The outline of a pen of width w is centred on the inscribed ellipse.
Ring RingFor(const Rect& rc, int32_t width) {
    const int32_t grow = width / 2;
    Ring ring;
    ring.outer = Inset(rc, -grow, -grow, -grow, -grow);
    ring.inner = Inset(ring.outer, width, width, width, width);
    return ring;
}

// Visits the outline pixels of the ellipse, row by row.
template <class Visit>
void ForRing(const Ring& ring, Visit visit) {
    for (int32_t y = std::max(ring.outer.t, drawing.clip.t); y < std::min(ring.outer.b, drawing.clip.b); ++y) {
        int32_t ox0, ox1, ix0, ix1;
        if (!EllipseSpan(ring.outer, y, ox0, ox1)) continue;
        if (!EllipseSpan(ring.inner, y, ix0, ix1)) ix0 = ix1 = ox1;
        for (int32_t x = ox0; x < ix0; ++x) visit(x, y);
        for (int32_t x = std::max(ix1, ix0); x < ox1; ++x) visit(x, y);
    }
}

// Screen angle (counter-clockwise, y up) of a pixel centre from the box centre.
double AngleOf(const Rect& box, double x2, double y2) {
    return std::atan2(-(y2 - double(box.t + box.b)), x2 - double(box.l + box.r));
}

double Wrap(double a) {
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
}

// Outline restricted to angles [from, from + sweep]; a dotted pen's phase follows arc length.
void Outline(const Rect& rc, const Pen& pen, double from, double sweep) {
    if (pen.width <= 0) return;
    const Ring ring = RingFor(rc, pen.width);
    const uint32_t pixel = ToPixel(pen.colour);
    const double meanRadius = (rc.W() + rc.H()) / 4.0;
    // Wrap's results lie in [0, 2π], so a whole turn of a solid pen takes every pixel: no angle needed.
    const bool whole = sweep >= kTwoPi && !pen.dotted;
    ForRing(ring, [&](int32_t x, int32_t y) {
        if (!InClip(x, y)) return;
        if (whole) {
            surface.px[size_t(y) * surface.W + x] = pixel;
            return;
        }
        const double a = AngleOf(rc, 2.0 * x + 1, 2.0 * y + 1);
        if (Wrap(a - from) > sweep) return;
        if (pen.dotted && !DotOn(int32_t(Wrap(a) * meanRadius))) return;
        surface.px[size_t(y) * surface.W + x] = pixel;
    });
}

}  // namespace

void SetClip(const Rect& rc) { drawing.clip = Intersect(rc, {0, 0, surface.W, surface.H}); }

void ClearClip() { drawing.clip = {0, 0, surface.W, surface.H}; }

void ApplyUiClip() {
    Rect rc = drawing.winClip;
    if (ui.clip) rc = Intersect(rc, ui.clipRect);
    rc.r = std::max(rc.r, rc.l);
    rc.b = std::max(rc.b, rc.t);
    SetClip(rc);
}

void Fill(const Rect& rc, uint32_t colour) {
    const Rect r = Intersect(rc, drawing.clip);
    const uint32_t pixel = ToPixel(colour);
    for (int32_t y = r.t; y < r.b; ++y) FillSpan(y, r.l, r.r, pixel);
}

void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Pen& pen) {
    if (pen.width <= 0) return;
    int32_t step = 0;
    Segment(x1, y1, x2, y2, pen, step);
}

void Polyline(const Pt* pts, int32_t count, const Pen& pen) {
    if (pen.width <= 0) return;
    if (pen.width == 1 && !pen.dotted && AllInClip(pts, count)) {
        PolylineInside(pts, count, ToPixel(pen.colour));
        return;
    }
    int32_t step = 0;
    for (int32_t i = 1; i < count; ++i) Segment(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, pen, step);
}

void Polyline(const Pt* pts, int32_t count, const Pen& pen, const Rect& bounds) {
    if (pen.width == 1 && !pen.dotted && LiesIn(bounds, drawing.clip)) {
        PolylineInside(pts, count, ToPixel(pen.colour));
        return;
    }
    Polyline(pts, count, pen);
}

void Ellipse(const Rect& rc, const Pen& pen, const Brush& brush) {
    if (!brush.hollow) {
        const Rect inside = pen.width > 0 ? RingFor(rc, pen.width).inner : rc;
        const uint32_t pixel = ToPixel(brush.colour);
        for (int32_t y = std::max(inside.t, drawing.clip.t); y < std::min(inside.b, drawing.clip.b); ++y) {
            int32_t x0, x1;
            if (EllipseSpan(inside, y, x0, x1)) FillSpan(y, x0, x1, pixel);
        }
    }
    Outline(rc, pen, 0.0, kTwoPi);
}

void Arc(const Rect& rc, int32_t xs, int32_t ys, int32_t xe, int32_t ye, const Pen& pen) {
    const double from = AngleOf(rc, 2.0 * xs, 2.0 * ys);
    double sweep = Wrap(AngleOf(rc, 2.0 * xe, 2.0 * ye) - from);
    if (sweep == 0.0) sweep = kTwoPi;
    Outline(rc, pen, from, sweep);
}

void Rectangle(const Rect& rc, const Pen& pen, const Brush& brush) {
    if (rc.Empty()) return;
    const int32_t w = std::max(pen.width, 0);
    if (!brush.hollow) Fill(Inset(rc, w, w, w, w), brush.colour);
    if (w == 0) return;
    const Pt corners[5] = {{rc.l, rc.t}, {rc.r - 1, rc.t}, {rc.r - 1, rc.b - 1}, {rc.l, rc.b - 1}, {rc.l, rc.t}};
    Polyline(corners, 5, pen);
    // A one-pixel-wide or -high rectangle closes onto its start without reaching it.
    if (rc.W() == 1 || rc.H() == 1) Stamp(rc.l, rc.t, pen, ToPixel(pen.colour));
}

void Bevel(const Rect& rc, int32_t style) {
    uint32_t c1 = kBlack, c2 = kShadow, c3 = kFace, c4 = kWhite;
    if (style == 0) {
        c1 = kWhite, c2 = kLight, c3 = kShadow, c4 = kBlack;
    } else if (style == 1) {
        c1 = kShadow, c2 = kBlack, c3 = kLight, c4 = kWhite;
    }
    const auto [l, t, r, b] = rc;
    // Bottom-right after top-left: the two shared corners take the bottom-right colour.
    Fill({l, t, r - 1, t + 1}, c1);
    Fill({l, t, l + 1, b - 1}, c1);
    Fill({l, b - 1, r, b}, c4);
    Fill({r - 1, t, r, b}, c4);
    Fill({l + 1, t + 1, r - 2, t + 2}, c2);
    Fill({l + 1, t + 1, l + 2, b - 2}, c2);
    Fill({l + 1, b - 2, r - 1, b - 1}, c3);
    Fill({r - 2, t + 1, r - 1, b - 1}, c3);
}

void BevelThin(const Rect& rc, bool raised) {
    const uint32_t topLeft = raised ? kWhite : kShadow, bottomRight = raised ? kShadow : kWhite;
    const auto [l, t, r, b] = rc;
    Fill({l, t, r - 1, t + 1}, topLeft);
    Fill({l, t, l + 1, b - 1}, topLeft);
    Fill({l, b - 1, r, b}, bottomRight);
    Fill({r - 1, t, r, b}, bottomRight);
}

void DrawArrow(const Rect& rc, bool up) {
    const int32_t cx = (rc.l + rc.r) / 2, cy = (rc.t + rc.b) / 2;
    const int32_t y0 = up ? cy - 2 : cy + 1;
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t y = up ? y0 + i : y0 - i;
        Fill({cx - i, y, cx + i + 1, y + 1}, kBlack);
    }
}

void DrawTick(int32_t x, int32_t y, uint32_t colour) {
    static constexpr Pt kTickTops[7] = {{0, 2}, {1, 3}, {2, 4}, {3, 3}, {4, 2}, {5, 1}, {6, 0}};
    for (const Pt& p : kTickTops) Fill({x + p.x, y + p.y, x + p.x + 1, y + p.y + 3}, colour);
}

void Arrow(double x1, double y1, double x2, double y2, const Pen& pen) {
    const int32_t hx = int32_t(x2), hy = int32_t(y2);
    Line(int32_t(x1), int32_t(y1), hx, hy, pen);
    const double a = std::atan2(y2 - y1, x2 - x1);
    for (const double side : {a - kBarbAngle, a + kBarbAngle}) {
        Line(hx, hy, int32_t(x2 - kBarbLen * std::cos(side)), int32_t(y2 - kBarbLen * std::sin(side)), pen);
    }
}
