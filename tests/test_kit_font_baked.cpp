// The baked glyph tables against the FreeType rendering they were made from: every
// character of the baked set, in every font, must give the same metrics and pixels,
// and a character outside the set the main face's missing-glyph box, as natively.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fontbake/charset.h"
#include "kit/draw.h"
#include "kit/font.h"
#include "kit/glyph_source.h"
#include "kit/surface.h"

namespace {

struct Rendered {
    GlyphImage image;
    std::vector<uint8_t> pixels;
};

Rendered RenderWith(GlyphSource& source, int32_t font, char32_t ch) {
    Rendered r;
    source.Render(font, ch, r.image, r.pixels);
    return r;
}

::testing::AssertionResult Same(const Rendered& a, const Rendered& b) {
    const GlyphImage &x = a.image, &y = b.image;
    if (x.real != y.real || x.left != y.left || x.top != y.top || x.w != y.w || x.h != y.h || x.advance != y.advance)
        return ::testing::AssertionFailure()
               << "metrics differ: real " << x.real << "/" << y.real << " left " << x.left << "/" << y.left << " top "
               << x.top << "/" << y.top << " size " << x.w << "x" << x.h << "/" << y.w << "x" << y.h << " advance "
               << x.advance << "/" << y.advance;
    if (a.pixels != b.pixels) return ::testing::AssertionFailure() << "pixels differ";
    return ::testing::AssertionSuccess();
}

std::string Hex(char32_t ch) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(ch));
    return buf;
}

TEST(FontBakeCharset, LiteralCharactersReadsOnlyLiterals) {
    struct Case {
        const char* source;
        std::u32string want;  // sorted
    };
    const Case cases[] = {
        {"T(L\"°C\");", U"C°"},
        {"// « a comment »\n/* é */ int x;", U""},
        {"n = 1'000'000 + L'µ';", U"µ"},
        {"L\"\\u00b2\\x3bc\\U0001F600\"", U"²μ😀"},
        {"\"\\xEF\\xBB\\xBF\\101\"", U""},  // bytes of an encoding, an octal escape: no character
        {"R\"x(a\")b)x\" \"é\"", U"\")abé"},
        {"\"a\\\"b\\n\" u8\"ü\" '\\''", U"\"'abü"},
        {"\"open", U"enop"},  // a literal cut short by the end of the text
    };
    for (const Case& c : cases) {
        const std::set<char32_t> got = LiteralCharacters(c.source);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.want) << c.source;
    }
}

TEST(FontBakeCharset, CoversTheProgramsTextsAndTheTypableLatinSet) {
    const std::vector<char32_t> chars = CharactersToBake(GRAVILUNE_SOURCE_DIR "/src");
    EXPECT_TRUE(std::is_sorted(chars.begin(), chars.end()));
    EXPECT_EQ(std::adjacent_find(chars.begin(), chars.end()), chars.end());
    // From the program's texts (the calculator's signs, the key names' arrows), what it makes
    // (the replacement character) and what a French keyboard types.
    for (const char32_t ch : std::u32string_view(U" ~\u00A0°²µé\u017F±×÷←→\uFFFD«»’“”–—…€œŒ"))
        EXPECT_TRUE(std::binary_search(chars.begin(), chars.end(), ch)) << Hex(ch);
    EXPECT_FALSE(std::binary_search(chars.begin(), chars.end(), char32_t(0x1F))) << "controls draw nothing anyway";
}

TEST(BakedFonts, EveryBakedCharacterMatchesFreeType) {
    // The same order as the baker: faces that fontconfig offers for single characters are kept
    // in the order they were first needed.
    const std::vector<char32_t> chars = CharactersToBake(GRAVILUNE_SOURCE_DIR "/src");
    for (int32_t font = 0; font < kFontCount; ++font) {
        const FontMetrics want = FreeTypeGlyphs().Metrics(font), got = BakedGlyphs().Metrics(font);
        ASSERT_TRUE(want.present) << "font " << font;
        EXPECT_EQ(got.present, want.present);
        EXPECT_EQ(got.ascent, want.ascent) << "font " << font;
        EXPECT_EQ(got.height, want.height) << "font " << font;
        size_t real = 0;
        for (const char32_t ch : chars) {
            const Rendered native = RenderWith(FreeTypeGlyphs(), font, ch);
            EXPECT_TRUE(Same(RenderWith(BakedGlyphs(), font, ch), native)) << "font " << font << " " << Hex(ch);
            real += native.image.real;
        }
        EXPECT_GT(real, 95u + 96u) << "font " << font << ": ASCII and Latin-1 at least";
    }
}

TEST(BakedFonts, UnbakedCharacterDrawsTheMainFacesBox) {
    for (int32_t font = 0; font < kFontCount; ++font) {
        const Rendered box = RenderWith(FreeTypeGlyphs(), font, kNoCharacter);
        ASSERT_FALSE(box.image.real);
        for (const char32_t ch : {char32_t(0x4E2D), char32_t(0x1F600), kNoCharacter})
            EXPECT_TRUE(Same(RenderWith(BakedGlyphs(), font, ch), box)) << "font " << font << " " << Hex(ch);
    }
}

// Through the text routines, which keep their own cache: the same widths, the same answers
// of HasGlyph and the same pixels, turned fV included.
TEST(BakedFonts, TextRoutinesDrawTheSamePixels) {
    // Baked characters only, and one that no face has.
    const std::wstring text = L"Énergie ← 4,2·10² J — « x = 45° » œ µs ÷ ± \U0010FFFF ok";
    const Font* const everyFont[] = {fonts.fN, fonts.fB, fonts.fM, fonts.fL, fonts.fV};
    struct Drawn {
        std::vector<uint32_t> pixels;
        std::vector<int32_t> widths;
        std::vector<bool> has;
    };
    auto draw = [&](GlyphSource& source) {
        UseGlyphSource(source);
        ResetSurface();
        std::fill(surface.px, surface.px + size_t(surface.W) * surface.H, 0u);
        Drawn d;
        int32_t y = 4;
        for (const Font* f : everyFont) {
            T(f == fonts.fV ? 10 : 40, f == fonts.fV ? surface.H - 10 : y, text, 0xFFFFFF, f);
            y += MeasureText(text, f).h + 4;
            d.widths.push_back(TextWidth(text, f));
            d.has.push_back(HasGlyph(L'\U0010FFFF', f));
        }
        d.pixels.assign(surface.px, surface.px + size_t(surface.W) * surface.H);
        return d;
    };
    const Drawn native = draw(FreeTypeGlyphs());
    const Drawn baked = draw(BakedGlyphs());
    UseGlyphSource(FreeTypeGlyphs());
    EXPECT_EQ(baked.widths, native.widths);
    EXPECT_EQ(baked.has, std::vector<bool>(5, false));
    EXPECT_TRUE(baked.pixels == native.pixels) << "the drawn text differs";
    EXPECT_GT(std::count(native.pixels.begin(), native.pixels.end(), 0xFFFFFFu), 1000);
}

}  // namespace
