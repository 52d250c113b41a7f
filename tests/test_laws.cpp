// The Laws window: the reference card cut at the bottom of its client area.
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/reset.h"
#include "lab/laws_text.h"
#include "lab/laws_window.h"

namespace {

class LawsTest : public ::testing::Test {
protected:
    Win win;

    void SetUp() override { ResetKit(); }
    // Draws a window whose client area is clientH px high.
    Rect Draw(int32_t clientH) {
        // Adds 23 above and 4 below clientH, so with clientH 100 the window spans y 10 to 137.
        win.rect = {50, 10, 750, 10 + 23 + clientH + 4};
        ClearClip();
        // Painting the whole surface first means BandHas can only find ink drawn by this call.
        Fill({0, 0, surface.W, surface.H}, kDesktop);
        // Clipping to the client area makes lines past its bottom draw nothing; clearing the clip
        // afterwards lets a test paint anywhere, as the heading test does.
        drawing.winClip = ClientRect(win);
        ApplyUiClip();
        DrawLaws(win);
        ClearClip();
        return ClientRect(win);
    }
    static bool BandHas(const Rect& rc, uint32_t colour) {
        for (int32_t y = rc.t; y < rc.b; ++y)
            for (int32_t x = rc.l; x < rc.r; ++x)
                if (surface.px[y * surface.W + x] == ToPixel(colour)) return true;
        return false;
    }
};

TEST_F(LawsTest, AClientAreaHPxHighShowsTheFirstCeilOfHMinus21Over15Lines) {
    for (int32_t h : {10, 21, 22, 36, 37, 100, 471, 472, 560}) {
        SCOPED_TRACE(h);
        const Rect c = Draw(h);
        // Worked values: h = 37 gives (37 − 21 + 14) / 15 = 2 lines, h = 36 gives 1, and 21 or
        // less gives none.
        const int expected = h <= 21 ? 0 : std::min(kLawCount, (h - 21 + 14) / 15);
        EXPECT_EQ(LawLinesThatFit(h), expected);
        for (int i = 0; i < kLawCount; ++i) {
            if (LAWS[i][0] == 0) continue;  // empty lines draw nothing but keep their place
            const int32_t y = c.t + 8 + 15 * i;
            // The band is clamped to the client bottom, so a line below it gets an empty band and
            // BandHas returns false.
            const Rect band{c.l + 8, std::min(y, c.b), c.r - 2, std::min(y + 15, c.b - 2)};
            const uint32_t ink = LawIsHeading(i) ? Rgb(0, 0, 128) : kBlack;
            EXPECT_EQ(BandHas(band, ink), i < expected) << "line " << i + 1;
        }
    }
}

TEST_F(LawsTest, HeadingsAreBoldNavyWithoutTheirHash) {
    const Rect c = Draw(480);
    const int32_t y = c.t + 8 + 15 * 22;  // "#10. Collisions"
    std::vector<uint32_t> drawn;
    for (int32_t yy = y; yy < y + 15; ++yy)
        for (int32_t x = c.l + 8; x < c.l + 200; ++x) drawn.push_back(surface.px[yy * surface.W + x]);
    // Repaints the client white and draws the expected heading there, so the two pixel runs can be
    // compared exactly.
    Fill(c, kWhite);
    T(c.l + 8, y, L"10. Collisions", Rgb(0, 0, 128), fonts.fB);
    std::vector<uint32_t> expected;
    for (int32_t yy = y; yy < y + 15; ++yy)
        for (int32_t x = c.l + 8; x < c.l + 200; ++x) expected.push_back(surface.px[yy * surface.W + x]);
    EXPECT_EQ(drawn, expected);
}

}  // namespace
