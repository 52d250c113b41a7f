// The five fonts and the text routines. Glyphs come monochrome from the build's
// glyph source (kit/glyph_source.h) and are cached, so drawing text allocates
// nothing per frame.
#pragma once

#include <cstdint>
#include <string_view>

#include "kit/rect.h"

struct Font;  // opaque; the five instances below always exist, their glyphs load on first use

struct FontSet {
    const Font* fN;  // "MS Sans Serif" 11 px: default text of every widget
    const Font* fB;  // "MS Sans Serif" 11 px bold: titles, headings
    const Font* fM;  // fixed pitch 12 px: laws text, viewport overlays
    const Font* fL;  // fixed pitch 20 px bold: calculator display
    const Font* fV;  // sans 17 px bold, turned 90 degrees: text runs upwards
};
extern const FontSet fonts;

struct TextExtent {
    int32_t w = 0;  // advance width along the text
    int32_t h = 0;  // cell height
};

// Loads the five fonts from the glyph source (finding the faces, for FreeType);
// later calls do nothing. Any text routine loads its font on first use.
void InitFonts();

// Text stops at the first zero character; a null font means fN.
TextExtent MeasureText(std::wstring_view text, const Font* font = nullptr);
int32_t TextWidth(std::wstring_view text, const Font* font = nullptr);
// Glyphs only (transparent background), the cell's top-left corner at (x, y).
// For fV the text runs upwards from (x, y) and its cell extends to the right of x.
void T(int32_t x, int32_t y, std::wstring_view text, uint32_t colour, const Font* font = nullptr);
// Centred in rc (overhanging both sides equally when too wide), shifted by (dx, dy).
void TC(const Rect& rc, std::wstring_view text, uint32_t colour, const Font* font = nullptr, int32_t dx = 0,
        int32_t dy = 0);

// True when the character renders as a real glyph, from the font's own face or a fallback.
bool HasGlyph(wchar_t ch, const Font* font = nullptr);
