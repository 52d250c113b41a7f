// Build-time tool, run on the build machine: writes the program's icon and the
// scene files' icon as Windows icon files, from the same drawing code as the
// Linux icon theme, with an image for every size of that theme.
//   gravilune_ico OUTDIR
// writes OUTDIR/gravilune.ico and OUTDIR/gravilune-scene.ico.
// The small images are 32-bit bitmaps with a transparency mask, which every
// reader of icons understands; the largest is a PNG, as Windows stores it.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/icon.h"
#include "platform/png_file.h"

namespace {

using Bytes = std::string;
using Painter = std::vector<uint32_t> (*)(int32_t);

// Sizes from this one up are stored as PNG.
constexpr int32_t kPngFromSize = 256;
constexpr int32_t kIconDirSize = 6, kIconEntrySize = 16, kBitmapHeaderSize = 40, kBitsPerPixel = 32;

void Put16(Bytes& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(Bytes& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A bitmap image: header (height doubled for the mask), colour rows bottom
// row first in BGRA, then the 1-bit mask (set = transparent), rows padded to 4 bytes.
Bytes BitmapImage(const std::vector<uint32_t>& px, int32_t size) {
    Bytes out;
    const uint32_t maskStride = ((size + 31) / 32) * 4;
    Put32(out, kBitmapHeaderSize);
    Put32(out, size);
    Put32(out, 2 * size);
    Put16(out, 1);  // planes
    Put16(out, kBitsPerPixel);
    Put32(out, 0);  // no compression
    Put32(out, size * size * 4 + maskStride * size);
    for (int i = 0; i < 4; ++i) Put32(out, 0);  // resolution and palette: unused
    for (int32_t y = size - 1; y >= 0; --y)
        for (int32_t x = 0; x < size; ++x) Put32(out, px[y * size + x]);
    for (int32_t y = size - 1; y >= 0; --y) {
        Bytes row(maskStride, '\0');
        for (int32_t x = 0; x < size; ++x)
            if ((px[y * size + x] >> 24) == 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

bool ReadFile(const std::string& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

// The PNG image through the program's own PNG writer (a scratch file beside the output).
bool PngImage(const std::vector<uint32_t>& px, int32_t size, const std::string& scratch, Bytes& out) {
    const bool ok = WritePngWithAlpha(scratch, px.data(), size, size) && ReadFile(scratch, out);
    std::remove(scratch.c_str());
    return ok && !out.empty();
}

bool WriteIco(const std::string& path, Painter paint) {
    std::vector<Bytes> images;
    for (int32_t size : kIconSizes) {
        const std::vector<uint32_t> px = paint(size);
        Bytes image;
        if (size < kPngFromSize)
            image = BitmapImage(px, size);
        else if (!PngImage(px, size, path + ".png", image))
            return false;
        images.push_back(image);
    }
    Bytes out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // an icon, not a cursor
    Put16(out, static_cast<uint32_t>(images.size()));
    uint32_t offset = kIconDirSize + kIconEntrySize * images.size();
    for (size_t i = 0; i < images.size(); ++i) {
        // One byte per side, where 256 reads 0.
        const char side = static_cast<char>(kIconSizes[i] & 0xFF);
        out += side;
        out += side;
        out += '\0';    // no palette
        out += '\0';    // reserved
        Put16(out, 1);  // planes
        Put16(out, kBitsPerPixel);
        Put32(out, images[i].size());
        Put32(out, offset);
        offset += images[i].size();
    }
    for (const Bytes& image : images) out += image;
    std::ofstream file(path, std::ios::binary);
    file << out;
    file.close();
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const bool ok = WriteIco(out + "/gravilune.ico", ProgramIcon) && WriteIco(out + "/gravilune-scene.ico", SceneIcon);
    if (!ok) std::fprintf(stderr, "%s: cannot write the icons under %s\n", argv[0], out.c_str());
    return ok ? 0 : 1;
}
