// Where the five fonts' glyphs come from: FreeType rendering the system's faces
// (the desktop build), or tables baked from that rendering at build time (builds
// without FreeType). Both give the same bitmaps and metrics; the glyph cache,
// measuring and drawing in font.cpp sit on top and do not know which one runs.
#pragma once

#include <cstdint>
#include <vector>

// Fonts are numbered in the order fN, fB, fM, fL, fV.
constexpr int32_t kFontCount = 5;
// The last code point, a noncharacter no face maps: every source draws the missing-glyph box for it.
constexpr char32_t kNoCharacter = 0x10FFFF;

struct FontMetrics {
    bool present = false;  // false: no face could be loaded, every character is empty
    int32_t ascent = 0;    // baseline below the cell's top
    int32_t height = 0;    // cell height
};

struct GlyphImage {
    bool real = false;     // false: the missing-glyph box of the font's main face
    int16_t left = 0;      // from the pen position
    int16_t top = 0;       // from the cell's top
    int16_t w = 0, h = 0;  // bitmap size; w * h pixels were appended
    int16_t advance = 0;
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // The font's metrics; the first call loads what the font needs.
    virtual FontMetrics Metrics(int32_t font) = 0;
    // The glyph of a printable character (ch >= 32, no surrogate) of a present font: fills `out`
    // and appends its w * h pixels (0 or 1, rows top down) to `pixels`.
    virtual void Render(int32_t font, char32_t ch, GlyphImage& out, std::vector<uint8_t>& pixels) = 0;
};

// FreeType and fontconfig on the system's faces; linked when the build has them.
GlyphSource& FreeTypeGlyphs();
// The tables made by gravilune_fontbake; linked when GRAVILUNE_FONT_TABLES names them.
GlyphSource& BakedGlyphs();

// Makes every font take its glyphs from `source` from now on and empties their caches
// (the build's own source is the default; tests compare one source with another).
void UseGlyphSource(GlyphSource& source);
