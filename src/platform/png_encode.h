// A PNG encoder in plain C++ for builds without libpng (the web page): the
// pixels go into stored, uncompressed deflate blocks, so the files are larger
// than libpng's but decode to exactly the same pixels.
#pragma once

#include <cstdint>
#include <string>

// The bytes of an 8-bit PNG file holding `h` rows of `w` pixels, top row first:
// RGB from 0x00RRGGBB pixels, or RGBA from 0xAARRGGBB ones when `withAlpha`.
// Empty when the size is not positive or px is null.
std::string EncodePng(const uint32_t* px, int32_t w, int32_t h, bool withAlpha);
