// Pixel results of the drawing primitives, checked on the back buffer.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "kit/draw.h"
#include "kit/reset.h"
#include "kit/surface.h"
#include "kit/widgets.h"

namespace {

constexpr uint32_t kBg = 0x123456;  // a pixel value no primitive under test paints

class Draw : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKit();
        std::fill(surface.px, surface.px + size_t(surface.W) * surface.H, kBg);
    }
    static uint32_t At(int32_t x, int32_t y) { return surface.px[size_t(y) * surface.W + x]; }
    static int32_t CountNot(uint32_t pixel) {
        return int32_t(std::count_if(surface.px, surface.px + size_t(surface.W) * surface.H,
                                     [&](uint32_t p) { return p != pixel; }));
    }
};

TEST(Colour, RecordsAreRedLowAndPixelsRedHigh) {
    EXPECT_EQ(Rgb(0x11, 0x22, 0x33), 0x332211u);
    EXPECT_EQ(ToPixel(Rgb(0x11, 0x22, 0x33)), 0x112233u);
    EXPECT_EQ(ToPixel(kHighlight), 0x000080u);
}

TEST_F(Draw, FillIsHalfOpenAndEmptyRectanglesPaintNothing) {
    Fill({10, 20, 13, 22}, kWhite);
    EXPECT_EQ(CountNot(kBg), 6);
    EXPECT_EQ(At(10, 20), 0xFFFFFFu);
    EXPECT_EQ(At(12, 21), 0xFFFFFFu);
    EXPECT_EQ(At(13, 21), kBg);
    EXPECT_EQ(At(12, 22), kBg);
    Fill({5, 5, 5, 9}, kWhite);
    Fill({9, 9, 4, 4}, kWhite);
    EXPECT_EQ(CountNot(kBg), 6);
}

TEST_F(Draw, BevelOnTwoByTwoPaintsOnlyTheOuterLines) {
    Bevel({100, 100, 102, 102}, 0);
    EXPECT_EQ(At(100, 100), ToPixel(kWhite));  // c1
    EXPECT_EQ(At(101, 100), ToPixel(kBlack));  // c4 corner
    EXPECT_EQ(At(100, 101), ToPixel(kBlack));
    EXPECT_EQ(At(101, 101), ToPixel(kBlack));
    EXPECT_EQ(CountNot(kBg), 4);
}

TEST_F(Draw, BevelStylesChooseTheirFourColours) {
    struct Case {
        int32_t style;
        uint32_t c1, c2, c3, c4;
    } cases[] = {
        {0, kWhite, kLight, kShadow, kBlack},
        {1, kShadow, kBlack, kLight, kWhite},
        {2, kBlack, kShadow, kFace, kWhite},
        {7, kBlack, kShadow, kFace, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        std::fill(surface.px, surface.px + size_t(surface.W) * surface.H, kBg);
        Bevel({10, 10, 20, 16}, c.style);
        EXPECT_EQ(At(10, 10), ToPixel(c.c1));
        EXPECT_EQ(At(18, 10), ToPixel(c.c1));
        EXPECT_EQ(At(19, 10), ToPixel(c.c4));  // top-right corner takes bottom-right colour
        EXPECT_EQ(At(10, 15), ToPixel(c.c4));  // bottom-left corner too
        EXPECT_EQ(At(11, 11), ToPixel(c.c2));
        EXPECT_EQ(At(17, 11), ToPixel(c.c2));
        EXPECT_EQ(At(18, 11), ToPixel(c.c3));
        EXPECT_EQ(At(11, 14), ToPixel(c.c3));
        EXPECT_EQ(At(12, 12), kBg);  // the inside is untouched
        EXPECT_EQ(CountNot(kBg), 2 * 10 + 2 * 6 - 4 + 2 * 8 + 2 * 4 - 4);
    }
}

TEST_F(Draw, BevelThinRaisedAndSunken) {
    BevelThin({0, 0, 4, 3}, true);
    EXPECT_EQ(At(0, 0), ToPixel(kWhite));
    EXPECT_EQ(At(3, 0), ToPixel(kShadow));
    EXPECT_EQ(At(0, 2), ToPixel(kShadow));
    BevelThin({0, 0, 4, 3}, false);
    EXPECT_EQ(At(2, 0), ToPixel(kShadow));
    EXPECT_EQ(At(3, 2), ToPixel(kWhite));
    EXPECT_EQ(At(1, 1), kBg);
}

TEST_F(Draw, DrawArrowOnEvenWidthCentresOnTheRightMiddleColumn) {
    DrawArrow({0, 0, 16, 16}, true);  // a scroll button
    // cx = 8, cy = 8, point at y0 = 6; rows 1, 3, 5, 7 wide
    EXPECT_EQ(At(8, 6), 0u);
    EXPECT_EQ(At(7, 6), kBg);
    EXPECT_EQ(At(9, 6), kBg);
    EXPECT_EQ(At(5, 9), 0u);
    EXPECT_EQ(At(11, 9), 0u);
    EXPECT_EQ(At(12, 9), kBg);
    EXPECT_EQ(CountNot(kBg), 16);
    std::fill(surface.px, surface.px + size_t(surface.W) * surface.H, kBg);
    DrawArrow({0, 0, 16, 16}, false);
    EXPECT_EQ(At(8, 9), 0u);  // point at cy + 1
    EXPECT_EQ(At(5, 6), 0u);  // widest row three above
    EXPECT_EQ(CountNot(kBg), 16);
}

TEST_F(Draw, DrawTickPaintsSevenBarsOfThree) {
    DrawTick(20, 30, kBlack);
    EXPECT_EQ(CountNot(kBg), 21);
    EXPECT_EQ(At(20, 32), 0u);
    EXPECT_EQ(At(20, 34), 0u);
    EXPECT_EQ(At(20, 35), kBg);
    EXPECT_EQ(At(26, 30), 0u);
    EXPECT_EQ(At(22, 36), 0u);  // bottom of the valley: 2 + 4 + 2
}

TEST_F(Draw, LinesLeaveTheirLastPoint) {
    Line(10, 10, 15, 10, pWhite);
    EXPECT_EQ(CountNot(kBg), 5);
    EXPECT_EQ(At(15, 10), kBg);
    const Pt zig[] = {{0, 50}, {4, 50}, {4, 54}};
    Polyline(zig, 3, pWhite);
    EXPECT_EQ(CountNot(kBg), 5 + 8);  // the shared vertex is painted once
    EXPECT_EQ(At(4, 54), kBg);
    Line(30, 30, 30, 30, pWhite);  // a point to itself draws nothing
    EXPECT_EQ(CountNot(kBg), 13);
}

// Bresenham pixel by pixel, the end point excluded: what every solid one-pixel line draws.
void ReferenceLine(Pt a, const Pt& b, uint32_t pixel) {
    const int32_t dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int32_t sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    for (int32_t err = dx + dy; a.x != b.x || a.y != b.y;) {
        SetPx(a.x, a.y, pixel);
        const int32_t e2 = 2 * err;
        // clang-format off
        if (e2 >= dy) { err += dy; a.x += sx; }
        if (e2 <= dx) { err += dx; a.y += sy; }
        // clang-format on
    }
}

// Trails are polylines of steps of a pixel or two with a few long ones, repeated points, and
// some running out of the clip: drawn whole they paint what their segments drawn one by one do.
TEST_F(Draw, PolylinesPaintWhatTheirSegmentsPaint) {
    std::mt19937 random(7);
    const auto step = [&random](int32_t most) { return int32_t(random() % uint32_t(2 * most + 1)) - most; };
    const Rect clip{20, 30, 700, 560};
    std::vector<std::vector<Pt>> lines;
    for (int32_t l = 0; l < 60; ++l) {
        std::vector<Pt> pts{{clip.l + int32_t(random() % 680), clip.t + int32_t(random() % 530)}};
        for (int32_t k = 0; k < 300; ++k) {
            const int32_t most = random() % 50 == 0 ? 90 : random() % 3 == 0 ? 0 : 3;
            pts.push_back({pts.back().x + step(most), pts.back().y + step(most)});
        }
        lines.push_back(pts);
    }
    SetClip(clip);
    for (size_t l = 0; l < lines.size(); ++l)
        Polyline(lines[l].data(), int32_t(lines[l].size()), {Rgb(uint8_t(l), 9, 9), 1});
    const std::vector<uint32_t> whole(surface.px, surface.px + size_t(surface.W) * surface.H);
    SetUp();
    SetClip(clip);
    for (size_t l = 0; l < lines.size(); ++l)
        for (size_t k = 1; k < lines[l].size(); ++k)
            ReferenceLine(lines[l][k - 1], lines[l][k], ToPixel(Rgb(uint8_t(l), 9, 9)));
    const std::vector<uint32_t> bySegment(surface.px, surface.px + size_t(surface.W) * surface.H);
    // And told the box of their points, as a trail's are: the same pixels inside the clip or across it.
    SetUp();
    SetClip(clip);
    for (size_t l = 0; l < lines.size(); ++l) {
        Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const Pt& p : lines[l])
            box = {std::min(box.l, p.x), std::min(box.t, p.y), std::max(box.r, p.x + 1), std::max(box.b, p.y + 1)};
        Polyline(lines[l].data(), int32_t(lines[l].size()), {Rgb(uint8_t(l), 9, 9), 1}, box);
    }
    const std::vector<uint32_t> bounded(surface.px, surface.px + size_t(surface.W) * surface.H);
    EXPECT_GT(std::count(whole.begin(), whole.end(), kBg), 0);
    EXPECT_TRUE(whole == bySegment);
    EXPECT_TRUE(whole == bounded);
}

TEST_F(Draw, DottedPensSkipPixelsAndLeaveThemUntouched) {
    Line(0, 5, 12, 5, Pen{kWhite, 1, true});
    EXPECT_EQ(CountNot(kBg), 6);
    EXPECT_EQ(At(0, 5), ToPixel(kWhite));
    EXPECT_EQ(At(3, 5), kBg);
    EXPECT_EQ(At(6, 5), ToPixel(kWhite));
}

TEST_F(Draw, ArrowToItselfPointsItsBarbsLeft) {
    Arrow(100.7, 50.2, 100.7, 50.2, pWhite);
    // atan2(0, 0) = 0: both barbs end 7 px to the left, about 3 px above and below
    int32_t right = 0, left = 0;
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 200; ++x)
            if (At(x, y) != kBg) (x > 100 ? right : left)++;
    EXPECT_EQ(right, 0);
    EXPECT_GT(left, 8);
    EXPECT_NE(At(100, 50), kBg);
    EXPECT_EQ(At(94, 47), kBg);  // barb end points are not drawn
}

TEST_F(Draw, ArrowHeadSitsAtTheEndPoint) {
    Arrow(10, 10, 40, 10, pWhite);
    EXPECT_NE(At(10, 10), kBg);
    EXPECT_NE(At(39, 10), kBg);
    EXPECT_NE(At(40, 10), kBg);  // drawn by the barbs that start there
    EXPECT_NE(At(36, 8), kBg);
    EXPECT_NE(At(36, 12), kBg);
}

TEST_F(Draw, EllipseIsInscribedSymmetricAndOutlined) {
    const Rect box{20, 20, 33, 33};
    Ellipse(box, pBlack, Solid(kWhite));
    int32_t painted = 0;
    for (int32_t y = 10; y < 45; ++y)
        for (int32_t x = 10; x < 45; ++x) {
            const uint32_t p = At(x, y);
            if (p == kBg) continue;
            ++painted;
            EXPECT_TRUE(box.Contains(x, y)) << x << "," << y;
            EXPECT_EQ(p, At(box.l + box.r - 1 - x, y));
            EXPECT_EQ(p, At(x, box.t + box.b - 1 - y));
        }
    EXPECT_GT(painted, 100);
    EXPECT_EQ(At(26, 26), ToPixel(kWhite));
    EXPECT_EQ(At(26, 20), 0u);  // top of the outline
    EXPECT_EQ(At(20, 26), 0u);
    EXPECT_EQ(At(20, 20), kBg);  // the corners stay outside
}

// Every height, below and above the rows kept in a table, against the rule in exact integers:
// a pixel is painted when its centre lies inside or on the inscribed ellipse.
TEST_F(Draw, EllipsesPaintThePixelsWhoseCentresTheyHold) {
    const Pen noOutline{kBlack, 0};
    for (int32_t h = 1; h <= 70; ++h)
        for (int32_t w : {1, 2, 5, 16, 63, 70}) {
            SetUp();
            const Rect box{3, 5, 3 + w, 5 + h};
            Ellipse(box, noOutline, Solid(kWhite));
            const int64_t w2 = int64_t(w) * w, h2 = int64_t(h) * h;
            for (int32_t y = box.t; y < box.b; ++y)
                for (int32_t x = box.l; x < box.r; ++x) {
                    const int64_t across = 2 * x + 1 - (box.l + box.r), down = 2 * y + 1 - (box.t + box.b);
                    const bool inside = across * across * h2 + down * down * w2 <= w2 * h2;
                    ASSERT_EQ(At(x, y) != kBg, inside) << w << "x" << h << " at " << x << "," << y;
                }
        }
}

TEST_F(Draw, HollowEllipseLeavesTheInside) {
    Ellipse({0, 0, 30, 20}, pWhite, kHollow);
    EXPECT_EQ(At(15, 10), kBg);
    EXPECT_EQ(At(15, 0), ToPixel(kWhite));
    EXPECT_EQ(At(0, 10), ToPixel(kWhite));
}

TEST_F(Draw, ArcRunsCounterClockwiseFromStartToEnd) {
    // From the top-right ray counter-clockwise to the bottom-left one: the upper-left half.
    Arc({0, 0, 21, 21}, 20, 0, 0, 20, pWhite);
    EXPECT_NE(At(10, 0), kBg);   // top
    EXPECT_NE(At(0, 10), kBg);   // left
    EXPECT_EQ(At(10, 20), kBg);  // bottom
    EXPECT_EQ(At(20, 10), kBg);  // right
}

TEST_F(Draw, RectangleOutlinesInsideAndFillsTheRest) {
    Rectangle({5, 5, 10, 9}, pBlack, Solid(kWhite));
    EXPECT_EQ(At(5, 5), 0u);
    EXPECT_EQ(At(9, 8), 0u);
    EXPECT_EQ(At(7, 7), ToPixel(kWhite));
    EXPECT_EQ(At(10, 8), kBg);
    EXPECT_EQ(CountNot(kBg), 20);
}

TEST_F(Draw, EveryPrimitiveHonoursTheClip) {
    SetClip({50, 50, 60, 60});
    Fill({0, 0, 800, 600}, kWhite);
    Line(0, 0, 799, 599, pWhite);
    Ellipse({40, 40, 70, 70}, pWhite, Solid(kWhite));
    Bevel({0, 0, 800, 600}, 0);
    SetPx(49, 55, 0);
    SetPx(60, 55, 0);
    for (int32_t y = 0; y < surface.H; ++y)
        for (int32_t x = 0; x < surface.W; ++x)
            if (At(x, y) != kBg) {
                ASSERT_TRUE(drawing.clip.Contains(x, y)) << x << "," << y;
            }
    EXPECT_EQ(CountNot(kBg), 100);
}

TEST_F(Draw, ClipNeverLeavesTheBuffer) {
    SetClip({-50, -50, 5000, 5000});
    EXPECT_EQ(drawing.clip, (Rect{0, 0, surface.W, surface.H}));
    Line(-10, -10, 900, 700, Pen{kWhite, 2, false});
    Ellipse({-100, -100, 1000, 1000}, pWhite, Solid(kWhite));
    SUCCEED();
}

TEST_F(Draw, ApplyUiClipIntersectsWindowAndScrollArea) {
    drawing.winClip = {100, 100, 300, 200};
    ApplyUiClip();
    EXPECT_EQ(drawing.clip, (Rect{100, 100, 300, 200}));
    ui.clip = true;
    ui.clipRect = {150, 50, 250, 150};
    ApplyUiClip();
    EXPECT_EQ(drawing.clip, (Rect{150, 100, 250, 150}));
    ui.clipRect = {400, 300, 500, 400};  // entirely outside the window
    ApplyUiClip();
    EXPECT_TRUE(drawing.clip.Empty());
    EXPECT_GE(drawing.clip.r, drawing.clip.l);
    EXPECT_GE(drawing.clip.b, drawing.clip.t);
    Fill({0, 0, surface.W, surface.H}, kWhite);
    SetPx(450, 350, 0);
    EXPECT_EQ(CountNot(kBg), 0);
}

TEST(ScaleRule, PicksTheLargestScaleKeepingTheDesktopUsable) {
    struct Case {
        int32_t dpi, cw, ch, scale, w, h;
    } cases[] = {
        {2, 2560, 1440, 2, 1280, 720},  {2, 2560, 1400, 2, 1280, 700}, {2, 2360, 1398, 1, 2360, 1398},
        {3, 3840, 2160, 3, 1280, 720},  {2, 2561, 1441, 2, 1281, 721}, {1, 200, 100, 1, 320, 240},
        {1, 3840, 2160, 1, 3840, 2160}, {3, 2400, 1400, 2, 1200, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cw << "x" << c.ch << " dpi " << c.dpi);
        ResetSurface();
        surface.dpiScale = c.dpi;
        surface.cw = c.cw;
        surface.ch = c.ch;
        ApplyScaleRule();
        EXPECT_EQ(surface.scale, c.scale);
        MakeBackbuffer();
        EXPECT_EQ(surface.W, c.w);
        EXPECT_EQ(surface.H, c.h);
        EXPECT_EQ(drawing.clip, (Rect{0, 0, surface.W, surface.H}));
        surface.px[size_t(surface.W) * surface.H - 1] = 0;  // the whole buffer is writable
    }
    ResetSurface();
}

// A page's floor (the CSS pixel's device pixels, rounded up) holds even where the desktop
// gets smaller than the rule's minimum: an upright DPR-2 tablet keeps its text size.
TEST(ScaleRule, TheHostsFloorWinsOverTheDesktopsSize) {
    struct Case {
        int32_t floor, dpi, cw, ch, scale;
    } cases[] = {
        {2, 2, 1600, 2560, 2}, {2, 2, 2560, 1440, 2}, {1, 2, 1600, 2560, 1},
        {3, 3, 1000, 800, 3},  {2, 3, 3840, 2160, 3},
    };
    for (const Case& c : cases) {
        ResetSurface();
        surface.scaleFloor = c.floor;
        surface.dpiScale = c.dpi;
        surface.cw = c.cw;
        surface.ch = c.ch;
        ApplyScaleRule();
        EXPECT_EQ(surface.scale, c.scale) << c.cw << "x" << c.ch << " floor " << c.floor;
    }
    ResetSurface();
    EXPECT_EQ(surface.scaleFloor, 1);
}

}  // namespace
