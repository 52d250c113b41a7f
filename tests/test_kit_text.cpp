// Fonts: measured widths, monochrome rendering, glyph fallback and rotation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "kit/draw.h"
#include "kit/font.h"
#include "kit/reset.h"
#include "kit/surface.h"
#include "kit/text_format.h"

namespace {

// Background pixel value for this file. The glyph tests below check that text never produces it
// and never produces any shade other than the text colour.
constexpr uint32_t kBg = 0x123456;

class Text : public ::testing::Test {
protected:
    // Every test starts with default fonts and clip, and with a buffer filled with kBg, so any
    // pixel that differs from kBg was painted by the test.
    void SetUp() override {
        ResetKit();
        std::fill(surface.px, surface.px + size_t(surface.W) * surface.H, kBg);
    }
    static uint32_t At(int32_t x, int32_t y) { return surface.px[size_t(y) * surface.W + x]; }
    // Bounding box of the pixels that are not background.
    static Rect Ink() {
        // The box starts inverted, with its left and top at the buffer's far corner and its right
        // and bottom at zero. If nothing was painted, it stays inverted, which is what
        // arrow.Empty() relies on further down.
        Rect r{surface.W, surface.H, 0, 0};
        for (int32_t y = 0; y < surface.H; ++y)
            for (int32_t x = 0; x < surface.W; ++x)
                if (At(x, y) != kBg)
                    r = {std::min(r.l, x), std::min(r.t, y), std::max(r.r, x + 1), std::max(r.b, y + 1)};
        return r;
    }
};

TEST_F(Text, InterfaceFontHasTheClassicMetrics) {
    EXPECT_EQ(TextWidth(L"Démarrer"), 43);
    EXPECT_EQ(TextWidth(L"Propriétés de la simulation", fonts.fN), 122);
    // 43 by 13 is the interface font's cell for "Démarrer". TextSitsInItsCellFromTheTopLeftCorner
    // reuses these numbers as its bounds.
    EXPECT_EQ(MeasureText(L"Démarrer").h, 13);
    // The bold face is the regular one smeared one pixel to the right.
    EXPECT_EQ(TextWidth(L"Démarrer", fonts.fB), 43 + 8);
    EXPECT_EQ(MeasureText(L"x", fonts.fB).h, 13);
}

TEST_F(Text, FixedPitchFontsKeepTheirCharacterWidths) {
    // Ten characters of any shape give the same total, so each cell of fM is 7 px wide and each
    // cell of fL is 12 px wide.
    EXPECT_EQ(TextWidth(L"0123456789", fonts.fM), 70);
    EXPECT_EQ(TextWidth(L"iiiiiWWWWW", fonts.fM), 70);
    EXPECT_EQ(TextWidth(L"0123456789", fonts.fL), 120);
}

TEST_F(Text, MeasurementStopsAtTheTerminatingZero) {
    // The view covers five characters, including the embedded zero, so the measurement must stop
    // at the zero and ignore "cd".
    const wchar_t buf[8] = L"ab\0cd";
    EXPECT_EQ(TextWidth(std::wstring_view(buf, 5)), TextWidth(L"ab"));
    EXPECT_EQ(TextWidth(L""), 0);
}

TEST_F(Text, GlyphsArePaintedInTheTextColourOnly) {
    for (const Font* f : {fonts.fN, fonts.fB, fonts.fM, fonts.fL, fonts.fV}) {
        std::fill(surface.px, surface.px + size_t(surface.W) * surface.H, kBg);
        // Rgb(10, 200, 30) becomes the pixel 0x0AC81E, with red in the high byte. Every font, fV
        // included, is drawn with the same string.
        T(100, 300, L"Énergie «œ» 12,5 °C ← →", Rgb(10, 200, 30), f);
        // Collecting every pixel of the buffer means that any antialiased shade would show up as a
        // third value.
        std::set<uint32_t> seen(surface.px, surface.px + size_t(surface.W) * surface.H);
        EXPECT_EQ(seen, (std::set<uint32_t>{kBg, 0x0AC81E}));
    }
}

TEST_F(Text, EveryCharacterTheProgramShowsHasARealGlyph) {
    // Each character is checked in all five fonts, so a face that falls back for one of them fails
    // the test.
    const std::wstring_view shown = L"éèêàâîïûÉÀœ«»°²·÷×±←→";
    for (const Font* f : {fonts.fN, fonts.fB, fonts.fM, fonts.fL, fonts.fV})
        for (const wchar_t ch : shown) EXPECT_TRUE(HasGlyph(ch, f)) << int(ch);
    // 0x1F is a control character, so it has no glyph.
    EXPECT_FALSE(HasGlyph(L'\x1F'));
}

// A file name's byte that is not UTF-8 is held as a surrogate code: it shows as U+FFFD.
TEST_F(Text, ASurrogateCodeIsDrawnAsTheReplacementCharacter) {
    T(10, 10, L"caf\xFFFD", kBlack);
    const std::vector<uint32_t> replacement(surface.px, surface.px + size_t(surface.W) * surface.H);
    std::fill(surface.px, surface.px + size_t(surface.W) * surface.H, kBg);
    T(10, 10, L"caf\xDCE9", kBlack);
    // The whole buffer is compared, so the surrogate must match U+FFFD in placement and advance,
    // not only in shape.
    EXPECT_TRUE(std::equal(replacement.begin(), replacement.end(), surface.px));
    EXPECT_EQ(TextWidth(L"\xDCE9"), TextWidth(L"\xFFFD"));
}

TEST_F(Text, FallbackGlyphsShareTheBaseline) {
    T(10, 10, L"←", kBlack);
    const Rect arrow = Ink();
    std::fill(surface.px, surface.px + size_t(surface.W) * surface.H, kBg);
    T(10, 10, L"x", kBlack);
    const Rect x = Ink();
    EXPECT_FALSE(arrow.Empty());
    // The arrow may end at most one row below the bottom of "x", and it must stay inside the
    // 13-pixel cell that starts at y = 10.
    EXPECT_LE(arrow.b, x.b + 1);
    EXPECT_GE(arrow.t, 10);
    EXPECT_LE(arrow.b, 10 + 13);
}

TEST_F(Text, TextSitsInItsCellFromTheTopLeftCorner) {
    T(50, 40, L"Démarrer", kBlack);
    const Rect ink = Ink();
    EXPECT_GE(ink.l, 50);
    EXPECT_GE(ink.t, 40);
    EXPECT_LE(ink.r, 50 + 43);
    EXPECT_LE(ink.b, 40 + 13);
}

TEST_F(Text, RotatedTextRunsUpwardsRightOfItsOrigin) {
    // fV draws turned: its measured width runs upwards from the origin, and its height runs to the
    // right.
    T(100, 300, L"Gravilune", kWhite, fonts.fV);
    const Rect ink = Ink();
    const TextExtent e = MeasureText(L"Gravilune", fonts.fV);
    EXPECT_GE(ink.l, 100);
    EXPECT_LE(ink.r, 100 + e.h);
    EXPECT_LE(ink.b, 300);
    EXPECT_GE(ink.t, 300 - e.w);
    // Ink that is taller than it is wide shows that the string did not run horizontally.
    EXPECT_GT(ink.H(), ink.W());
}

TEST_F(Text, CentringOverhangsBothSidesOfANarrowRectangle) {
    // The rectangle is only 10 px wide, far narrower than the word, so centring has to push ink
    // out on both sides.
    const Rect rc{200, 100, 210, 113};
    const int32_t w = TextWidth(L"Propriétés");
    TC(rc, L"Propriétés", kBlack);
    const Rect ink = Ink();
    const int32_t left = rc.l - ink.l, right = ink.r - rc.r;
    EXPECT_GT(left, 0);
    // The two overhangs may differ by up to 2 px.
    EXPECT_NEAR(left, right, 2);
    EXPECT_LE(ink.W(), w);
}

TEST_F(Text, TextIsClipped) {
    // The string starts at x = 50 and is 122 px wide unclipped, so without the clip its ink would
    // reach past x = 170.
    SetClip({0, 0, 60, 600});
    T(50, 50, L"Propriétés de la simulation", kBlack);
    EXPECT_LE(Ink().r, 60);
}

// --- formatting numbers ---

// Whatever rounds to zero shows as zero, whichever side it came from; the rest is printf's.
TEST(FormatText, NegativeZerosShowAsZeroAndEverythingElseAsPrintf) {
    const struct {
        const wchar_t* format;
        double v;
        const wchar_t* shown;
    } cases[] = {
        {L"direction = %.0f°", -0.0, L"direction = 0°"},
        {L"direction = %.0f°", -0.4, L"direction = 0°"},
        {L"derive %+.3f%%", -0.00004, L"derive +0.000%"},
        {L"%.12g", -0.0, L"0"},
        {L"%+.3e", -0.0, L"+0.000e+00"},
        {L"[%6.1f]", -0.04, L"[   0.0]"},
        {L"%.0f", -0.6, L"-1"},
        {L"%.3e", -1e-300, L"-1.000e-300"},
        {L"%.5g", -0.00001, L"-1e-05"},
        {L"%.0f", -INFINITY, L"-inf"},
        {L"%.0f", 0.0, L"0"},
    };
    // 64 is the buffer capacity in characters, which is ample for every case above.
    for (const auto& c : cases) EXPECT_EQ(FormatText(64, c.format, c.v), c.shown) << c.format << " " << c.v;
    // Two doubles in one call, both rounding to zero, must each lose their sign.
    EXPECT_EQ(FormatText(64, L"pos (%.0f ; %.0f)", -0.3, -0.0), L"pos (0 ; 0)");
    // The literal -0 passed to %d is the int 0, so it prints "0". The "-0" inside the catalogue
    // name is text and must not be touched.
    EXPECT_EQ(FormatText(64, L"%ls %.1f %d", L"PSR J0952-0607", -0.01, -0), L"PSR J0952-0607 0.0 0")
        << "a \"-0\" that is no number stays";
}

TEST(FormatText, OtherConversionsAndTheCutAreThoseOfABuffer) {
    EXPECT_EQ(FormatText(64, L"%-4d|%ls|%s|%c|100%%", 7, L"é", "ab", L'z'), L"7   |é|ab|z|100%");
    EXPECT_EQ(FormatText(64, L"%lld %ld", -5LL, 6L), L"-5 6");
    // The capacity counts the terminating zero, so four characters leave room for "123" only.
    EXPECT_EQ(FormatText(4, L"%d", 12345), L"123");
    // A capacity of one holds nothing but the terminator, so the result is empty.
    EXPECT_EQ(FormatText(1, L"%d", 1), L"");
    wchar_t buf[5];
    // The same cut and the same sign rule apply when writing into a caller's buffer: "x0.0" plus
    // its terminator fills all five characters.
    FormatInto(buf, 5, L"x%.1f", -0.01);
    EXPECT_STREQ(buf, L"x0.0");
}

}  // namespace

// An absurd world (a collapse, a division by zero in a scene file) yields values
// that printf writes as "nan", "-nan" or "inf": the windows show "—" for them.
TEST(FormatMeasure, ShowsADashForWhatIsNotAFiniteNumber) {
    struct Case {
        double value;
        const wchar_t* format;
        const wchar_t* shown;
    } cases[] = {
        {NAN, L"%+.3e", L"—"},       {-NAN, L"%.1f", L"—"},          {INFINITY, L"%.2e", L"—"},
        {-INFINITY, L"%+.3f", L"—"}, {1.5, L"%+.3e", L"+1.500e+00"}, {-0.0, L"%.1f", L"0.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatMeasure(c.format, c.value), c.shown) << c.value;
    // 1e300 printed with %.0f has 301 integer digits, and none of them are cut.
    EXPECT_EQ(FormatMeasure(L"%.0f", 1e300).size(), 301u) << "a huge number is printed whole";
}
