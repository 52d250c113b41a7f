// Stand-in for the kit's glyph source in the page until the baked tables exist:
// fixed metrics, no glyphs drawn.
#include "kit/font.h"

struct Font {
    int32_t advance, height;
};

namespace {
const Font kNormal{6, 13}, kMono{7, 13}, kLarge{12, 22}, kVertical{10, 20};
}  // namespace

const Font* const fN = &kNormal;
const Font* const fB = &kNormal;
const Font* const fM = &kMono;
const Font* const fL = &kLarge;
const Font* const fV = &kVertical;

void InitFonts() {}

TextExtent MeasureText(std::wstring_view text, const Font* font) {
    const Font& f = font ? *font : kNormal;
    int32_t n = 0;
    while (n < static_cast<int32_t>(text.size()) && text[static_cast<size_t>(n)] != 0) ++n;
    return {n * f.advance, f.height};
}

int32_t TextWidth(std::wstring_view text, const Font* font) { return MeasureText(text, font).w; }

void T(int32_t, int32_t, std::wstring_view, uint32_t, const Font*) {}

void TC(const Rect&, std::wstring_view, uint32_t, const Font*, int32_t, int32_t) {}

bool HasGlyph(wchar_t ch, const Font*) { return ch >= 0x20; }
