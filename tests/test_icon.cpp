// The icons drawn by code: whole pictures with transparent surroundings at every theme size.
#include <gtest/gtest.h>

#include "platform/icon.h"

namespace {

// Samples the pixel at a fraction of the side, truncated, in a row-major buffer of size pixels per
// row; e.g. 0.99 on a 16 px icon is column 15, the last one.
uint32_t At(const std::vector<uint32_t>& px, int32_t size, double fx, double fy) {
    const auto x = static_cast<int32_t>(fx * size), y = static_cast<int32_t>(fy * size);
    return px[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)];
}
// Pixels are 32-bit ARGB: alpha in the top byte, red in the next, blue in the lowest.
uint32_t Alpha(uint32_t p) { return p >> 24; }
uint32_t Red(uint32_t p) { return p >> 16 & 0xFF; }
uint32_t Blue(uint32_t p) { return p & 0xFF; }

TEST(Icon, EverySizeShowsThePlanetOnATransparentGround) {
    for (int32_t size : kIconSizes) {
        const std::vector<uint32_t> px = ProgramIcon(size);
        // One pixel per cell, so a size-pixel icon holds size × size values.
        ASSERT_EQ(px.size(), static_cast<size_t>(size * size));
        for (auto [x, y] : {std::pair{0.0, 0.0}, {0.99, 0.0}, {0.0, 0.99}, {0.99, 0.99}})
            EXPECT_EQ(Alpha(At(px, size, x, y)), 0u) << size << " px, corner " << x << "," << y;
        const uint32_t centre = At(px, size, 0.45, 0.45);
        EXPECT_EQ(Alpha(centre), 255u) << size;
        EXPECT_GT(Blue(centre), Red(centre)) << size << " px: the planet is blue";
    }
}

TEST(Icon, TheSceneIconIsASheetWithAFoldedCorner) {
    for (int32_t size : kIconSizes) {
        const std::vector<uint32_t> px = SceneIcon(size);
        EXPECT_EQ(Alpha(At(px, size, 0.0, 0.5)), 0u) << size << " px: beside the sheet";
        // The top-right area of the sheet is expected to be clear, where the folded corner is cut
        // away.
        EXPECT_EQ(Alpha(At(px, size, 0.85, 0.05)), 0u) << size << " px: the folded-away corner";
        const uint32_t paper = At(px, size, 0.3, 0.2);
        EXPECT_EQ(Alpha(paper), 255u) << size;
        EXPECT_GE(Red(paper), 240u) << size << " px: white paper";
    }
}

}  // namespace
