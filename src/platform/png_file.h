// Writes a 0x00RRGGBB pixel array as an 8-bit RGB PNG file.
#pragma once

#include <cstdint>
#include <string>

// `px` holds `h` rows of `w` pixels, top row first. False when the file cannot be written.
bool WritePng(const std::string& path, const uint32_t* px, int32_t w, int32_t h);
