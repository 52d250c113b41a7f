// Writes a 0x00RRGGBB pixel array as an 8-bit RGB PNG file, or a 0xAARRGGBB
// one (straight alpha) as an 8-bit RGBA PNG.
#pragma once

#include <cstdint>
#include <string>

// `px` holds `h` rows of `w` pixels, top row first. False when the file cannot be written.
bool WritePng(const std::string& path, const uint32_t* px, int32_t w, int32_t h);

// The same for 0xAARRGGBB pixels, keeping their alpha.
bool WritePngWithAlpha(const std::string& path, const uint32_t* px, int32_t w, int32_t h);
