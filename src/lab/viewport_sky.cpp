/*
 * Draws the background stars, their lensing and the space-time grid. The star field is built once
 * from kStarSeed. BuildLenses fills viewport.lensL with the screen position and mass of each
 * target, then caches one pull constant per target in pulls. PlaceStar and DrawStars read that
 * cache, so BuildLenses must run after the camera is set and before the stars are drawn. DrawGrid
 * reads viewport.lensL directly and scales it by lab.show.curvature rather than lensForce.
 */
#include "lab/viewport_sky.h"

#include <algorithm>
#include <cmath>

#include "kit/draw.h"
#include "lab/viewport.h"
#include "physics/presets.h"
#include "physics/world.h"
#include "session/state.h"

namespace {

// --- star field ---

constexpr double kDimmest = 0.25;  // brightness = 0.25 + 0.75 u1 u2
// Brightness runs from 0.25 to 1, so a star is big when u1·u2 > 0.84.
constexpr double kBigAbove = 0.88;
struct Tint {
    int r, g, b;
};
constexpr Tint kTints[4] = {{255, 255, 255}, {170, 195, 255}, {255, 240, 190}, {255, 200, 170}};

// Each star draws five numbers in a fixed order (u1, u2, tint, x, y). Reordering them gives a
// different sky.
std::array<Star, kStarCount> BuildStars() {
    std::array<Star, kStarCount> out{};
    uint32_t s = kStarSeed;
    for (Star& star : out) {
        const double u1 = XorshiftUnit(s);
        const double u2 = XorshiftUnit(s);
        const double b = kDimmest + (1 - kDimmest) * u1 * u2;
        // The draw is below 1, so int(4·u) picks a tint from 0 to 3.
        const Tint& tint = kTints[int(4 * XorshiftUnit(s))];
        // Each channel is dimmed by b, then packed as 0x00RRGGBB.
        star.color = uint32_t(tint.r * b) << 16 | uint32_t(tint.g * b) << 8 | uint32_t(tint.b * b);
        star.x = float(XorshiftUnit(s));
        star.y = float(XorshiftUnit(s));
        star.big = b > kBigAbove;
    }
    return out;
}

// --- lensing ---

constexpr int32_t kLensPasses = 6;
constexpr double kLensCore = 4;         // px², keeps a star on a target finite
constexpr double kMaxDeflection = 400;  // px
constexpr double kMovedAbove = 6;       // px, |dx| + |dy|

// The iteration's constant per target, m × lensForce² × zoom, taken when the
// targets are built.
struct LensPull {
    double x, y, k;
};
// Holds no more than kMaxLens entries, because BuildLenses caps viewport.lensL at that count.
std::array<LensPull, kMaxLens> pulls;
int32_t pullCount = 0;

void PreparePulls() {
    const double scale = lab.show.lensForce * lab.show.lensForce * lab.cam.zoom;
    pullCount = 0;
    for (const LensT& t : viewport.lensL) pulls[pullCount++] = {t.x, t.y, t.m * scale};
}

// --- grid ---

constexpr int32_t kGridStep = 24;     // px between lattice nodes
constexpr int32_t kGridOverhang = 2;  // extra nodes past the right and bottom edges
constexpr double kGridPull = 0.92;
constexpr double kGridMaxWeight = 0.95;  // a node never reaches a mass

std::vector<Pt> gridNodes;  // row-major, reused from frame to frame
std::vector<Pt> gridColumn;

// Each target pulls the node towards itself by w = 0.92·k/(d² + k) of their offset. At d = 0, w is
// 0.92; with k = 100 and d² = 100, w is 0.46 and the node moves 46 % of the way. Far targets fade
// towards 0.
Pt PulledNode(int32_t px, int32_t py) {
    const double scale = lab.show.curvature * lab.show.curvature * lab.cam.zoom;
    double dx = 0, dy = 0, weight = 0;
    for (const LensT& t : viewport.lensL) {
        const double ex = t.x - px, ey = t.y - py;
        const double k = t.m * scale;
        const double w = kGridPull * k / (ex * ex + ey * ey + k);
        dx += w * ex;
        dy += w * ey;
        weight += w;
    }
    // With several targets the weights add up. Scaling their sum back to 0.95 keeps the node short
    // of any target.
    if (weight > kGridMaxWeight) {
        dx *= kGridMaxWeight / weight;
        dy *= kGridMaxWeight / weight;
    }
    return {Trunc(px + dx), Trunc(py + dy)};
}

}  // namespace

const std::array<Star, kStarCount> stars = BuildStars();

void BuildLenses() {
    // Static, so the index buffer keeps its capacity from frame to frame.
    static std::vector<int32_t> order;  // body indices, reused
    viewport.lensL.clear();
    const int32_t n = int32_t(world.bodies.size());
    order.resize(n);
    for (int32_t i = 0; i < n; ++i) order[i] = i;
    // With kMaxLens bodies or fewer, every body is kept in list order and no sorting happens.
    if (n > kMaxLens) {
        std::partial_sort(order.begin(), order.begin() + kMaxLens, order.end(),
                          [](int32_t a, int32_t b) { return world.bodies[a].m > world.bodies[b].m; });
        order.resize(kMaxLens);
    }
    for (int32_t i : order) {
        const Body& b = world.bodies[i];
        const V2 s = WorldToScreen(b.x, b.y);
        viewport.lensL.push_back({s.x, s.y, b.m});
    }
    // Must follow the refill, since pulls caches lensL and the current zoom.
    PreparePulls();
}

// Each of six passes evaluates the push at the current spot but adds it to the rest position,
// which converges towards the image. The push is away from the target: with k = 400 at 10 px, f =
// 400/104 ≈ 3.85, a shift of about 38 px.
StarSpot PlaceStar(const Star& s, const Rect& rc, bool lensing) {
    const float x0 = s.x * float(rc.W()) + float(rc.l);
    const float y0 = s.y * float(rc.H()) + float(rc.t);
    StarSpot spot{x0, y0, false};
    if (!lensing || pullCount == 0) return spot;
    for (int32_t pass = 0; pass < kLensPasses; ++pass) {
        double sx = 0, sy = 0;
        for (int32_t i = 0; i < pullCount; ++i) {
            const double dx = spot.x - pulls[i].x, dy = spot.y - pulls[i].y;
            const double f = pulls[i].k / (dx * dx + dy * dy + kLensCore);
            sx += dx * f;
            sy += dy * f;
        }
        const double len = std::sqrt(sx * sx + sy * sy);
        if (len > kMaxDeflection) {
            sx *= kMaxDeflection / len;
            sy *= kMaxDeflection / len;
        }
        spot.x = x0 + sx;
        spot.y = y0 + sy;
    }
    spot.moved = std::abs(spot.x - x0) + std::abs(spot.y - y0) > kMovedAbove;
    return spot;
}

void DrawStars(const Rect& rc) {
    // The last column and row are kept free so a three-pixel star stays inside.
    const int32_t xMin = std::max(rc.l, 0), xEnd = std::min(surface.W, rc.r) - 1;
    const int32_t yMin = std::max(rc.t, 0), yEnd = std::min(surface.H, rc.b) - 1;
    for (const Star& s : stars) {
        const StarSpot spot = PlaceStar(s, rc, lab.show.lens);
        const int32_t ix = Trunc(spot.x), iy = Trunc(spot.y);
        if (ix < xMin || ix >= xEnd || iy < yMin || iy >= yEnd) continue;
        SetPx(ix, iy, s.color);
        // Big or lensed stars draw two more pixels, to the right and below. The exclusive xEnd and
        // yEnd keep both inside.
        if (s.big || spot.moved) {
            SetPx(ix + 1, iy, s.color);
            SetPx(ix, iy + 1, s.color);
        }
    }
}

// Builds a lattice of W/24 + 3 columns: a 600 px width gives 28 nodes reaching 648 px, past the
// right edge. Rows are drawn straight from the row-major nodes, and columns are copied into
// gridColumn first.
void DrawGrid(const Rect& rc) {
    const int32_t cols = rc.W() / kGridStep + kGridOverhang + 1;
    const int32_t rows = rc.H() / kGridStep + kGridOverhang + 1;
    gridNodes.resize(size_t(cols) * rows);
    for (int32_t j = 0; j < rows; ++j)
        for (int32_t i = 0; i < cols; ++i)
            gridNodes[size_t(j) * cols + i] = PulledNode(rc.l + kGridStep * i, rc.t + kGridStep * j);
    for (int32_t j = 0; j < rows; ++j) ViewPolyline(&gridNodes[size_t(j) * cols], cols, pGrid);
    gridColumn.resize(rows);
    for (int32_t i = 0; i < cols; ++i) {
        for (int32_t j = 0; j < rows; ++j) gridColumn[j] = gridNodes[size_t(j) * cols + i];
        ViewPolyline(gridColumn.data(), rows, pGrid);
    }
}
