#include "kit/font.h"

struct Font {
    int32_t id;
};

static Font fonts[5] = {{0}, {1}, {2}, {3}, {4}};
const Font* const fN = &fonts[0];
const Font* const fB = &fonts[1];
const Font* const fM = &fonts[2];
const Font* const fL = &fonts[3];
const Font* const fV = &fonts[4];

void InitFonts() {}
TextExtent MeasureText(std::wstring_view text, const Font*) { return {int32_t(text.size()) * 6, 13}; }
int32_t TextWidth(std::wstring_view text, const Font* font) { return MeasureText(text, font).w; }
void T(int32_t, int32_t, std::wstring_view, uint32_t, const Font*) {}
void TC(const Rect&, std::wstring_view, uint32_t, const Font*, int32_t, int32_t) {}
bool HasGlyph(wchar_t, const Font*) { return false; }
