// The layout of the glyph tables that gravilune_fontbake writes into font_tables.cpp:
// per font its metrics, its missing-glyph box and its real glyphs sorted by character,
// every bitmap packed one bit a pixel in a pool the five fonts share.
#pragma once

#include <cstdint>

#include "kit/glyph_source.h"

struct BakedGlyph {
    char32_t ch = 0;    // ascending within a font
    uint32_t bits = 0;  // bit offset of the top-left pixel in kBakedBits, rows top down
    int16_t left = 0;   // from the pen position
    int16_t top = 0;    // from the cell's top
    int16_t advance = 0;
    uint8_t w = 0, h = 0;
};

struct BakedFont {
    bool present = false;  // false: no face was found when baking
    int16_t ascent = 0;
    int16_t height = 0;
    BakedGlyph box;  // what a character outside the table draws
    const BakedGlyph* glyphs = nullptr;
    uint32_t count = 0;
};

// Bit i lies in byte i / 8, the most significant bit first.
extern const uint8_t kBakedBits[];
extern const BakedFont kBakedFonts[kFontCount];
