/*
 * Writes PNG files through libpng. The pixels are repacked into a byte buffer with one row pointer
 * per scanline, then WriteRows drives libpng over an open FILE. If either the write or the close
 * fails, the file is removed so that no partial file remains.
 */
#include "platform/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {

// libpng reports errors by longjmp; this function keeps no object with a
// destructor alive across the jump.
bool WriteRows(std::FILE* f, png_bytep* rows, int32_t w, int32_t h, int colorType) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero when libpng jumps back after an error, and both structs are then
    // freed. A null info is passed to the destroy call as nullptr.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Packs the pixels channel by channel (alpha last when `withAlpha`) and writes them.
bool WritePacked(const std::string& path, const uint32_t* px, int32_t w, int32_t h, bool withAlpha) {
    if (!px || w <= 0 || h <= 0) return false;
    const size_t channels = withAlpha ? 4 : 3;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    // Pixel i takes bytes channels*i onward, so row y starts at byte y*w*channels.
    std::vector<png_byte> packed(n * channels);
    for (size_t i = 0; i < n; ++i) {
        png_byte* out = &packed[channels * i];
        out[0] = static_cast<png_byte>(px[i] >> 16);
        out[1] = static_cast<png_byte>(px[i] >> 8);
        out[2] = static_cast<png_byte>(px[i]);
        if (withAlpha) out[3] = static_cast<png_byte>(px[i] >> 24);
    }
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int32_t y = 0; y < h; ++y)
        rows[static_cast<size_t>(y)] = &packed[static_cast<size_t>(y) * static_cast<size_t>(w) * channels];

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = WriteRows(f, rows.data(), w, h, withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB);
    // fclose is checked because buffered bytes may fail to flush at close. The file is closed even
    // when WriteRows failed.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace

bool WritePng(const std::string& path, const uint32_t* px, int32_t w, int32_t h) {
    return WritePacked(path, px, w, h, false);
}

bool WritePngWithAlpha(const std::string& path, const uint32_t* px, int32_t w, int32_t h) {
    return WritePacked(path, px, w, h, true);
}
