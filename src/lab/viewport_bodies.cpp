#include "lab/viewport_bodies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "kit/draw.h"
#include "kit/font.h"
#include "lab/viewport.h"
#include "physics/world.h"
#include "session/state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int32_t kHighlightFrom = 4;  // pixel radius from which a disc gets its highlight
constexpr int32_t kBlackHoleMinR = 4;
constexpr uint32_t kNameColour = Rgb(215, 230, 255);
constexpr int32_t kLabelH = 13;                  // label boxes, and how far an overlapping one moves down
constexpr int32_t kLabelMoves = 6;               // then it is placed regardless
constexpr double kArrowScale = 0.35;             // px per (world unit/s) at zoom 1
constexpr double kArrowMin = 4, kArrowMax = 90;  // px
constexpr double kPulsarSpin = 7;                // rad per simulated second

std::vector<Pt> trailPts;  // reused from body to body

// Where a body is drawn: its truncated centre and rounded pixel radius.
struct Spot {
    double sx, sy;  // untruncated centre
    int32_t x, y;
    int32_t R;
};

bool Visible(double sx, double sy) {
    const Rect& v = viewport.vpRect;
    return sx >= v.l - kOffscreenMargin && sx <= v.r + kOffscreenMargin && sy >= v.t - kOffscreenMargin &&
           sy <= v.b + kOffscreenMargin;
}

Rect Around(int32_t x, int32_t y, int32_t radius) { return {x - radius, y - radius, x + radius + 1, y + radius + 1}; }

void Ring(int32_t x, int32_t y, int32_t radius, const Pen& pen) { Ellipse(Around(x, y, radius), pen, kHollow); }

uint32_t ColourOf(const Body& b) { return uint32_t(b.color >= 0 ? b.color : BodyCol(b)); }

// --- the body itself ---

void DrawDisc(const Spot& s, uint32_t colour) {
    if (s.R < 2) {
        Fill({s.x - 1, s.y - 1, s.x + 1, s.y + 1}, colour);
        return;
    }
    Ellipse(Around(s.x, s.y, s.R), pBlack, Solid(colour));
    if (s.R >= kHighlightFrom) {
        const int32_t o = s.R / 3 + 1;
        Fill({s.x - o, s.y - o, s.x - o + 2, s.y - o + 2}, kWhite);
    }
}

void DrawBlackHole(const Spot& s) {
    Ring(s.x, s.y, int32_t(1.6 * s.R) + 2, pBH1);
    Ellipse({s.x - s.R - 1, s.y - s.R - 1, s.x + s.R + 2, s.y + s.R + 2}, pBH2, Solid(kBlack));
}

void DrawPulsar(const Spot& s) {
    const double phi = kPulsarSpin * world.t;
    const int32_t pulse = int32_t(std::floor((std::sin(2 * phi) + 1) * 2.5));
    Ring(s.x, s.y, pulse + 4 + std::max(s.R, 2), pBeam);
    for (const double a : {phi, phi + std::numbers::pi}) {
        const double reach = s.R + 16;
        Line(s.x, s.y, s.x + int32_t(std::floor(std::cos(a) * reach)), s.y + int32_t(std::floor(std::sin(a) * reach)),
             pBeam);
    }
}

void DrawFixedTicks(const Spot& s) {
    const int32_t d = std::max(s.R, 2) + 3;
    const int32_t x = s.x, y = s.y;
    Fill({x - d - 3, y, x - d, y + 1}, kWhite);
    Fill({x + d + 1, y, x + d + 4, y + 1}, kWhite);
    Fill({x, y - d - 3, x + 1, y - d}, kWhite);
    Fill({x, y + d + 1, x + 1, y + d + 4}, kWhite);
}

// --- what is drawn beside it ---

bool Overlap(const Rect& a, const Rect& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; }

bool OverlapsPlaced(const Rect& box) {
    return std::any_of(viewport.labelBoxes.begin(), viewport.labelBoxes.end(),
                       [&](const Rect& p) { return Overlap(box, p); });
}

// A label that would cover one already placed this frame moves down a line at a time.
void DrawName(const Spot& s, const wchar_t* name) {
    const int32_t d = std::max(s.R, 2);
    Rect box{s.x + d + 5, s.y - d - 14, 0, 0};
    box.r = box.l + TextWidth(name, fonts.fN) + 2;
    box.b = box.t + kLabelH;
    for (int32_t moves = 0; moves < kLabelMoves && OverlapsPlaced(box); ++moves) {
        box.t += kLabelH;
        box.b += kLabelH;
    }
    viewport.labelBoxes.push_back(box);
    T(box.l, box.t, name, kNameColour, fonts.fN);
}

void DrawVelocity(const Spot& s, const Body& b) {
    double vx = b.vx * kArrowScale * lab.cam.zoom, vy = b.vy * kArrowScale * lab.cam.zoom;
    const double len = std::sqrt(vx * vx + vy * vy);
    if (!(len > kArrowMin)) return;
    if (len > kArrowMax) {
        vx *= kArrowMax / len;
        vy *= kArrowMax / len;
    }
    Arrow(s.sx, s.sy, s.sx + vx, s.sy + vy, pVel);
}

void DrawSelection(const Spot& s) { Rectangle(Around(s.x, s.y, std::max(s.R, 3) + 5), pSel, kHollow); }

void DrawBody(const Body& b, int32_t count) {
    const V2 c = WorldToScreen(b.x, b.y);
    if (!Visible(c.x, c.y)) return;
    Spot s{c.x, c.y, Trunc(c.x), Trunc(c.y), Trunc(std::floor(b.r * lab.cam.zoom + 0.5))};
    const uint32_t colour = ColourOf(b);
    if (b.blackHole) {
        s.R = std::max(s.R, kBlackHoleMinR);
        DrawBlackHole(s);
    } else {
        DrawDisc(s, colour);
        if (b.style == 1) {
            Ring(s.x, s.y, s.R + 3, TrailPenFor(colour));
            Ring(s.x, s.y, s.R + 6, TrailPenFor(colour));
        }
    }
    if (b.style == 2) DrawPulsar(s);
    if (b.fixed) DrawFixedTicks(s);
    const bool selected = lab.selId != 0 && b.id == lab.selId;
    if (lab.show.names && b.name[0] && (selected || count <= kNameLimit)) DrawName(s, b.name);
    if (lab.show.vectors && (selected || count <= kArrowLimit)) DrawVelocity(s, b);
    if (selected) DrawSelection(s);
}

// The ring index of the sample `back` frames before the newest (back 1 is the newest).
int32_t TrailIndex(const Body& b, int32_t back) { return (b.trailHead - back + 2 * kTrailLen) % kTrailLen; }

// One trail's pixel points. A slow body takes many samples on one pixel: a segment of no length
// paints nothing and leaves a dotted pen's phase alone, so the repeats are dropped before the walk
// (without a branch: whether a sample moved to another pixel follows no pattern).
class TrailPoints {
public:
    explicit TrailPoints(int32_t most) {
        trailPts.resize(size_t(most));
        out_ = trailPts.data();
    }
    void Add(const V2& p) {
        const Pt pt{Trunc(p.x), Trunc(p.y)};
        Put(pt, out_, count_, last_);
        Widen(pt.x, pt.y, pt.x, pt.y);
    }
    // Add for `count` samples in a row of a ring, the same arithmetic done two at a time:
    // a crowd's trails map a million samples a frame.
    void AddRun(const float* xs, const float* ys, int32_t count, const ScreenMap& map) {
        // In locals, which the stores to out_ cannot alias.
        size_t taken = count_;
        Pt last = last_;
        int32_t k = AddPairs(xs, ys, count, map, taken, last);
        count_ = taken;
        last_ = last;
        for (; k < count; ++k) Add(map(xs[k], ys[k]));
    }
    const Pt* data() const { return out_; }
    int32_t size() const { return int32_t(count_); }
    // A box holding every point, so that drawing need not look at each one to know where they lie.
    Rect bounds() const { return {lowX_, lowY_, highX_ + 1, highY_ + 1}; }

private:
#if defined(__SSE2__)
    // Samples two by two in SSE2, which every x86-64 processor has: the two points are made,
    // compared with the ones before them and stored side by side in one register. Returns how
    // many samples it took; a last odd one is left to the caller.
    int32_t AddPairs(const float* xs, const float* ys, int32_t count, const ScreenMap& map, size_t& taken, Pt& last) {
        const __m128d camX = _mm_set1_pd(map.camX), camY = _mm_set1_pd(map.camY), zoom = _mm_set1_pd(map.zoom);
        const __m128d cx = _mm_set1_pd(map.cx), cy = _mm_set1_pd(map.cy);
        __m128d lowX = _mm_set1_pd(kCoordLimit), lowY = lowX, highX = _mm_set1_pd(-kCoordLimit), highY = highX;
        __m128i before = _mm_set_epi32(0, 0, last.y, last.x);  // the previous point in the low half
        Pt* const out = out_;                                  // a local, which the stores through it cannot alias
        int32_t k = 0;
        for (; k + 2 <= count; k += 2) {
            const __m128d sx = Screen(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(xs + k)), camX, zoom, cx);
            const __m128d sy = Screen(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(ys + k)), camY, zoom, cy);
            lowX = _mm_min_pd(lowX, sx), highX = _mm_max_pd(highX, sx);
            lowY = _mm_min_pd(lowY, sy), highY = _mm_max_pd(highY, sy);
            const __m128i pts = _mm_unpacklo_epi32(_mm_cvttpd_epi32(sx), _mm_cvttpd_epi32(sy));  // x0 y0 x1 y1
            // Each point against the one before it: the previous pair's second, then this pair's first.
            const __m128i same = _mm_cmpeq_epi32(pts, _mm_unpacklo_epi64(before, pts));
            const int32_t equal = _mm_movemask_ps(_mm_castsi128_ps(same));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + taken), pts);
            taken += size_t((equal & 3) != 3);
            before = _mm_unpackhi_epi64(pts, pts);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + taken), before);
            taken += size_t((equal >> 2) != 3);
        }
        last = {_mm_cvtsi128_si32(before), _mm_cvtsi128_si32(_mm_srli_si128(before, 4))};
        if (k > 0) {
            // Truncation keeps the order of values, so the extremes' truncations are the points'.
            const __m128i low = _mm_cvttpd_epi32(_mm_unpacklo_pd(Least(lowX), Least(lowY)));
            const __m128i high = _mm_cvttpd_epi32(_mm_unpacklo_pd(Most(highX), Most(highY)));
            Widen(_mm_cvtsi128_si32(low), _mm_cvtsi128_si32(_mm_srli_si128(low, 4)), _mm_cvtsi128_si32(high),
                  _mm_cvtsi128_si32(_mm_srli_si128(high, 4)));
        }
        return k;
    }
    // (sample - cam) * zoom + centre for two floats in the low half of `floats`, held within
    // Trunc's limits as Trunc holds them: MAXPD keeps its second operand for a NaN, as Trunc's
    // comparison does.
    static __m128d Screen(__m128i floats, __m128d cam, __m128d zoom, __m128d centre) {
        const __m128d v = _mm_add_pd(_mm_mul_pd(_mm_sub_pd(_mm_cvtps_pd(_mm_castsi128_ps(floats)), cam), zoom), centre);
        const __m128d above = _mm_max_pd(v, _mm_set1_pd(-kCoordLimit));
        return _mm_min_pd(above, _mm_set1_pd(kCoordLimit));
    }
    // The smaller and the larger of a register's two lanes, in both lanes.
    static __m128d Least(__m128d v) { return _mm_min_pd(v, _mm_unpackhi_pd(v, v)); }
    static __m128d Most(__m128d v) { return _mm_max_pd(v, _mm_unpackhi_pd(v, v)); }
#else
    static constexpr int32_t kLanes = 2;
    using Floats = float __attribute__((vector_size(kLanes * sizeof(float))));
    using Doubles = double __attribute__((vector_size(kLanes * sizeof(double))));
    using Ints = int32_t __attribute__((vector_size(kLanes * sizeof(int32_t))));

    // Trunc lane by lane.
    static Ints TruncLanes(Doubles v) {
        const Doubles high = Doubles{} + kCoordLimit, low = -high;  // the limits in every lane
        const Doubles above = v > low ? v : low;
        return __builtin_convertvector(above > high ? high : above, Ints);
    }
    // The samples kLanes at a time in the target's own vectors; returns how many it took.
    int32_t AddPairs(const float* xs, const float* ys, int32_t count, const ScreenMap& map, size_t& taken, Pt& last) {
        int32_t k = 0;
        for (; k + kLanes <= count; k += kLanes) {
            Floats fx, fy;
            std::memcpy(&fx, xs + k, sizeof fx);
            std::memcpy(&fy, ys + k, sizeof fy);
            const Ints px = TruncLanes((__builtin_convertvector(fx, Doubles) - map.camX) * map.zoom + map.cx);
            const Ints py = TruncLanes((__builtin_convertvector(fy, Doubles) - map.camY) * map.zoom + map.cy);
            for (int32_t l = 0; l < kLanes; ++l) {
                Put({px[l], py[l]}, out_, taken, last);
                Widen(px[l], py[l], px[l], py[l]);
            }
        }
        return k;
    }
#endif
    static void Put(const Pt& pt, Pt* out, size_t& count, Pt& last) {
        out[count] = pt;
        count += size_t((pt.x != last.x) | (pt.y != last.y));
        last = pt;
    }
    void Widen(int32_t lowX, int32_t lowY, int32_t highX, int32_t highY) {
        lowX_ = std::min(lowX_, lowX), lowY_ = std::min(lowY_, lowY);
        highX_ = std::max(highX_, highX), highY_ = std::max(highY_, highY);
    }
    Pt* out_;
    size_t count_ = 0;
    Pt last_{INT32_MIN, INT32_MIN};  // no pixel: Trunc holds coordinates far inside int32
    // Empty until the first point: Trunc's results lie far inside these.
    int32_t lowX_ = INT32_MAX, lowY_ = INT32_MAX, highX_ = INT32_MIN + 1, highY_ = INT32_MIN + 1;
};

// The body whose frame the trails are drawn in, or null for the world's frame.
const Body* TrailFrame() {
    if (!lab.followedTrails || lab.follow != kFollowSelection) return nullptr;
    return FindBody(world, lab.followId);
}

}  // namespace

void DrawBox() {
    const V2 a = WorldToScreen(-world.boxW / 2, -world.boxH / 2);
    const V2 b = WorldToScreen(world.boxW / 2, world.boxH / 2);
    const int32_t l = Trunc(a.x), t = Trunc(a.y), r = Trunc(b.x), btm = Trunc(b.y);
    const Pt corners[5] = {{l, t}, {r, t}, {r, btm}, {l, btm}, {l, t}};
    ViewPolyline(corners, 5, pBox);
}

void DrawTrails() {
    const double drawn = std::floor(lab.show.trailLen);
    // Every body takes its trail point in the same frames, so the samples `back` frames ago of
    // two bodies were taken together: a point seen from the followed body is the body's sample
    // less the followed body's, put back where the followed body is now.
    const Body* frame = TrailFrame();
    const ScreenMap map = CurrentScreenMap();
    for (const Body& b : world.bodies) {
        if (frame && b.id == frame->id) continue;  // seen from itself, a body stays put
        const int32_t kept = frame ? std::min(b.trailCount, frame->trailCount) : b.trailCount;
        const int32_t n = int32_t(std::min(double(kept), drawn));
        if (n <= 1) continue;
        TrailPoints pts(n + 1);
        // From the oldest sample drawn to the newest, round the rings.
        int32_t i = TrailIndex(b, n);
        if (!frame) {
            const int32_t toEnd = std::min(n, kTrailLen - i);
            pts.AddRun(b.trailX + i, b.trailY + i, toEnd, map);
            pts.AddRun(b.trailX, b.trailY, n - toEnd, map);
        } else {
            for (int32_t k = 0, j = TrailIndex(*frame, n); k < n; ++k) {
                const double x = b.trailX[i] + (frame->x - double(frame->trailX[j]));
                const double y = b.trailY[i] + (frame->y - double(frame->trailY[j]));
                pts.Add(map(x, y));
                i = i + 1 == kTrailLen ? 0 : i + 1;
                j = j + 1 == kTrailLen ? 0 : j + 1;
            }
        }
        pts.Add(map(b.x, b.y));
        const Pen pen = b.blackHole ? penTr[kBlackHoleTrail] : TrailPenFor(ColourOf(b));
        ViewPolyline(pts.data(), pts.size(), pen, pts.bounds());
    }
}

void DrawBodies() {
    viewport.labelBoxes.clear();
    const int32_t count = int32_t(world.bodies.size());
    for (const Body& b : world.bodies) DrawBody(b, count);
}
