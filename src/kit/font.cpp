#include "kit/font.h"

#include <array>
#include <unordered_map>
#include <vector>

#include "kit/draw.h"
#include "kit/glyph_source.h"

namespace {

// Code points below this are kept in a flat table; the rest in a map.
constexpr char32_t kFlatGlyphs = 0x180;

struct Glyph {
    bool loaded = false;
    GlyphImage image;
    uint32_t bits = 0;  // offset of w * h bytes (0 or 1) in the font's pool
};

GlyphSource& DefaultSource() {
#if defined(GRAVILUNE_BAKED_FONTS)
    return BakedGlyphs();
#else
    return FreeTypeGlyphs();
#endif
}

GlyphSource* source = nullptr;

GlyphSource& Source() {
    if (!source) source = &DefaultSource();
    return *source;
}

}  // namespace

struct Font {
    Font(int32_t i, bool turned) : index(i), rotated(turned) {}
    int32_t index;  // in the glyph source's numbering
    bool rotated;   // 90 degrees counter-clockwise
    bool ready = false;
    FontMetrics metrics;
    std::array<Glyph, kFlatGlyphs> flat{};
    std::unordered_map<char32_t, Glyph> wide;
    std::vector<uint8_t> pool;
};

namespace {

// Only fV is turned: its text runs upwards.
Font faces[kFontCount] = {Font(0, false), Font(1, false), Font(2, false), Font(3, false), Font(4, true)};

void EnsureFont(Font& font) {
    if (font.ready) return;
    font.ready = true;
    font.metrics = Source().Metrics(font.index);
}

Font& Resolve(const Font* f) {
    Font& font = f ? const_cast<Font&>(*f) : faces[0];
    EnsureFont(font);
    return font;
}

const Glyph& GlyphOf(Font& font, char32_t ch) {
    // A surrogate half is no character: file names keep their bytes that are not
    // UTF-8 as such codes, and they show as the replacement character.
    if (ch >= 0xD800 && ch <= 0xDFFF) ch = 0xFFFD;
    Glyph& g = ch < kFlatGlyphs ? font.flat[ch] : font.wide[ch];
    if (g.loaded) return g;
    g.loaded = true;
    // Control characters take no room: GDI's boxes for them would only be noise.
    if (ch < 32 || !font.metrics.present) return g;
    g.bits = uint32_t(font.pool.size());
    Source().Render(font.index, ch, g.image, font.pool);
    return g;
}

std::wstring_view UpToZero(std::wstring_view text) {
    const size_t z = text.find(L'\0');
    return z == std::wstring_view::npos ? text : text.substr(0, z);
}

void DrawGlyph(const Font& font, const Glyph& g, int32_t x, int32_t y, int32_t pen, uint32_t pixel) {
    const GlyphImage& im = g.image;
    const uint8_t* bits = font.pool.data() + g.bits;
    for (int32_t j = 0; j < im.h; ++j) {
        for (int32_t i = 0; i < im.w; ++i) {
            if (!bits[j * im.w + i]) continue;
            const int32_t u = pen + im.left + i, v = im.top + j;  // along the text, down the cell
            if (font.rotated)
                SetPx(x + v, y - 1 - u, pixel);
            else
                SetPx(x + u, y + v, pixel);
        }
    }
}

}  // namespace

const FontSet fonts{&faces[0], &faces[1], &faces[2], &faces[3], &faces[4]};

void InitFonts() {
    for (Font& f : faces) EnsureFont(f);
}

void UseGlyphSource(GlyphSource& s) {
    source = &s;
    for (Font& f : faces) f = Font(f.index, f.rotated);
}

TextExtent MeasureText(std::wstring_view text, const Font* f) {
    Font& font = Resolve(f);
    TextExtent e{0, font.metrics.height};
    for (const wchar_t ch : UpToZero(text)) e.w += GlyphOf(font, char32_t(ch)).image.advance;
    return e;
}

int32_t TextWidth(std::wstring_view text, const Font* font) { return MeasureText(text, font).w; }

void T(int32_t x, int32_t y, std::wstring_view text, uint32_t colour, const Font* f) {
    Font& font = Resolve(f);
    const uint32_t pixel = ToPixel(colour);
    int32_t pen = 0;
    for (const wchar_t ch : UpToZero(text)) {
        const Glyph& g = GlyphOf(font, char32_t(ch));
        DrawGlyph(font, g, x, y, pen, pixel);
        pen += g.image.advance;
    }
}

void TC(const Rect& rc, std::wstring_view text, uint32_t colour, const Font* font, int32_t dx, int32_t dy) {
    const TextExtent e = MeasureText(text, font);
    T(dx + (rc.l + rc.r - e.w) / 2, dy + (rc.t + rc.b - e.h) / 2, text, colour, font);
}

bool HasGlyph(wchar_t ch, const Font* f) {
    Font& font = Resolve(f);
    return GlyphOf(font, char32_t(ch)).image.real;
}
