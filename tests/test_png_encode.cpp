// The portable PNG encoder of the web build: libpng must read back exactly the
// pixels given, whatever the size (one stored block, a row ending on the block
// limit, several blocks) and with or without alpha.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "platform/png_encode.h"

namespace {

struct Decoded {
    int32_t w = 0, h = 0;
    std::vector<uint32_t> px;  // the same layout as the encoder's input
};

// libpng's simplified reader, asked for the channels the file was written with.
bool DecodeWithLibpng(const std::string& bytes, bool withAlpha, Decoded& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const size_t channels = withAlpha ? 4 : 3;
    std::vector<png_byte> buf(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) return false;
    out.w = static_cast<int32_t>(image.width);
    out.h = static_cast<int32_t>(image.height);
    out.px.resize(static_cast<size_t>(out.w) * static_cast<size_t>(out.h));
    for (size_t i = 0; i < out.px.size(); ++i) {
        const png_byte* c = &buf[i * channels];
        out.px[i] = (withAlpha ? uint32_t{c[3]} << 24 : 0u) | uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2];
    }
    return true;
}

// Every pixel different, and every byte value in every channel.
std::vector<uint32_t> Pattern(int32_t w, int32_t h, bool withAlpha) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < px.size(); ++i) {
        const auto v = static_cast<uint32_t>(i * 2654435761u);
        px[i] = withAlpha ? v : v & 0xFFFFFF;
    }
    return px;
}

TEST(PngEncode, LibpngReadsBackTheSamePixels) {
    struct Case {
        int32_t w, h;
        bool alpha;
        const char* what;
    };
    const Case cases[] = {
        {1, 1, false, "one pixel"},
        {3, 2, true, "with alpha"},
        {28, 771, false, "rows fill one stored block exactly (771 x 85 = 65535 bytes)"},
        {28, 772, false, "one row past a block"},
        {640, 400, true, "many blocks"},
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> px = Pattern(c.w, c.h, c.alpha);
        Decoded d;
        ASSERT_TRUE(DecodeWithLibpng(EncodePng(px.data(), c.w, c.h, c.alpha), c.alpha, d)) << c.what;
        EXPECT_EQ(d.w, c.w) << c.what;
        EXPECT_EQ(d.h, c.h) << c.what;
        EXPECT_EQ(d.px, px) << c.what;
    }
}

TEST(PngEncode, NothingToEncodeGivesNoBytes) {
    const uint32_t one = 0;
    EXPECT_TRUE(EncodePng(nullptr, 1, 1, false).empty());
    EXPECT_TRUE(EncodePng(&one, 0, 1, false).empty());
    EXPECT_TRUE(EncodePng(&one, 1, -1, true).empty());
}

}  // namespace
