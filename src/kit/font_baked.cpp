/*
 * Serves glyphs from the baked tables. Each font's real glyphs are sorted by character, so Render
 * finds one by binary search and unpacks its packed bits into one byte per pixel. A character with
 * no entry gets the font's box glyph, marked not real. BakedGlyphs returns a single static
 * instance.
 */
#include <algorithm>

#include "kit/font_tables.h"
#include "kit/glyph_source.h"

namespace {

// Reads bit i of the shared pool, most significant bit first: i = 10 reads byte 1 shifted right by
// 5.
bool BitAt(uint32_t i) { return (kBakedBits[i >> 3] >> (7 - (i & 7))) & 1; }

void Unpack(const BakedGlyph& g, bool real, GlyphImage& out, std::vector<uint8_t>& pixels) {
    out = {real, g.left, g.top, int16_t(g.w), int16_t(g.h), g.advance};
    const uint32_t n = uint32_t(g.w) * g.h;
    for (uint32_t i = 0; i < n; ++i) pixels.push_back(BitAt(g.bits + i) ? 1 : 0);
}

class BakedSource final : public GlyphSource {
public:
    FontMetrics Metrics(int32_t font) override {
        const BakedFont& f = kBakedFonts[font];
        return {f.present, f.ascent, f.height};
    }

    // Characters that were not baked draw the main face's missing-glyph box, as they
    // do where no installed face has them.
    void Render(int32_t font, char32_t ch, GlyphImage& out, std::vector<uint8_t>& pixels) override {
        const BakedFont& f = kBakedFonts[font];
        const BakedGlyph* end = f.glyphs + f.count;
        const BakedGlyph* g =
            std::lower_bound(f.glyphs, end, ch, [](const BakedGlyph& a, char32_t c) { return a.ch < c; });
        // lower_bound returns the first entry not below ch, so equality must be checked before
        // treating it as a hit.
        if (g != end && g->ch == ch)
            Unpack(*g, true, out, pixels);
        else
            Unpack(f.box, false, out, pixels);
    }
};

}  // namespace

GlyphSource& BakedGlyphs() {
    static BakedSource source;
    return source;
}
