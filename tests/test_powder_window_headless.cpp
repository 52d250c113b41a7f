// The powder window end to end: the real program run headless with a script,
// read back through its dump lines and screenshots.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "headless_run.h"

namespace {

// The default desktop (1280 x 772) puts the powder window at (16, 28)-(1264, 732)
// and its board at scale 2 with cell (0, 0) at (335, 165).
constexpr int kOx = 335, kOy = 165, kScale = 2;
std::string CellXY(int x, int y) {
    return std::to_string(kOx + kScale * x + 1) + " " + std::to_string(kOy + kScale * y + 1);
}

struct Powder {
    int run = -1, left = -1, right = -1;
    double brush = -1, speed = -1;
    int square = -1, heatView = -1;
    long frame = -1;
    unsigned long prs = 0;
    std::vector<long> cells;
};

class PowderHeadless : public HeadlessRun {
protected:
    // Runs the script after opening the powder window (command 16) and pausing it.
    void Run(const std::string& script) { RunOk("cmd 16\nframes 1\nkey space\n" + script); }

    Powder Read(const std::string& name) const {
        Powder p;
        std::ifstream in(P(name));
        for (std::string line; std::getline(in, line);) {
            std::istringstream s(line);
            std::string key;
            s >> key;
            if (key == "powder")
                s >> p.run >> p.left >> p.right >> p.brush >> p.speed >> p.square >> p.heatView >> p.frame >> p.prs;
            if (key == "cells")
                for (long n; s >> n;) p.cells.push_back(n);
        }
        return p;
    }

    // The pixel at (x, y) of a screenshot as 0xRRGGBB.
    uint32_t PixelAt(const std::string& name, int x, int y) const {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, P(name).c_str())) return 0xFFFFFFFFu;
        image.format = PNG_FORMAT_RGB;
        std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return 0xFFFFFFFFu;
        const size_t i = (size_t(y) * image.width + size_t(x)) * 3;
        return uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
    }
};

TEST_F(PowderHeadless, BothButtonsPaintWithTheirOwnChoice) {
    Run("move " + CellXY(200, 120) +
        "\ndown left\nframes 1\nup left\nframes 1\ndump sand.txt\n"
        "down right\nframes 1\nup right\nframes 1\ndump erased.txt\nscreenshot erased.png\n");
    const Powder sand = Read("sand.txt");
    ASSERT_EQ(sand.cells.size(), 30u);
    EXPECT_EQ(sand.run, 0);
    EXPECT_EQ(sand.left, 2);
    EXPECT_EQ(sand.right, 100);
    EXPECT_GT(sand.cells[2], 30) << "a dab of sand";
    EXPECT_EQ(sand.cells[0] + sand.cells[2], 400 * 240);
    const Powder erased = Read("erased.txt");
    ASSERT_EQ(erased.cells.size(), 30u);
    EXPECT_EQ(erased.cells[0], 400 * 240);
    EXPECT_EQ(erased.frame, sand.frame) << "paused";
}

TEST_F(PowderHeadless, TheWheelHoldsTheBrushBetweenOneAndThirty) {
    std::string up, down;
    for (int i = 0; i < 30; ++i) up += "wheel 120\nframes 1\n";
    for (int i = 0; i < 35; ++i) down += "wheel -240\nframes 1\n";
    Run("move " + CellXY(10, 10) + "\n" + up + "dump big.txt\n" + down + "dump small.txt\n");
    EXPECT_EQ(Read("big.txt").brush, 30);
    EXPECT_EQ(Read("small.txt").brush, 1);
}

TEST_F(PowderHeadless, HeatViewShowsTheTemperatureRamp) {
    // Wood, a solid that fills the whole brush, is placed at 22 °C: 88 % of the way
    // from (60, 140, 255) to (30, 190, 110). Its palette row is the first of the solids.
    Run("click 76 598\nframes 1\nmove " + CellXY(200, 120) +
        "\ndown left\nframes 1\nup left\nclick 356 68\nframes 1\nmove 20 760\nframes 1\n"
        "dump heat.txt\nscreenshot heat.png\n");
    EXPECT_EQ(Read("heat.txt").left, 20);
    EXPECT_EQ(Read("heat.txt").heatView, 1);
    EXPECT_EQ(PixelAt("heat.png", kOx + 2 * 200, kOy + 2 * 120), 0x21B87Fu);
}

TEST_F(PowderHeadless, SpeedSliderAndKeysSetTheStepsPerFrame) {
    // The speed track starts at x = 16 + 664 + 108; the thumb's centre follows the mouse.
    const int track = 16 + 664 + 108;
    Run("key space\nframes 1\ndump s1.txt\nframes 10\ndump s1b.txt\n"
        // clang-format off
        "click " + std::to_string(track + 39) + " 68\nframes 1\ndump s24.txt\nframes 10\ndump s24b.txt\n"
        "click " + std::to_string(track + 40) + " 68\nframes 1\ndump s25.txt\nframes 10\ndump s25b.txt\n"
        // clang-format on
        "key f\nframes 1\ndump f.txt\nkey c\nframes 1\ndump c.txt\n");
    const struct {
        const char *a, *b;
        double below, above;
        long steps;
    } cases[] = {
        {"s1.txt", "s1b.txt", 1, 1, 10}, {"s24.txt", "s24b.txt", 2.4, 2.5, 20}, {"s25.txt", "s25b.txt", 2.5, 2.6, 30}};
    for (const auto& c : cases) {
        const Powder a = Read(c.a), b = Read(c.b);
        EXPECT_GE(a.speed, c.below) << c.a;
        EXPECT_LE(a.speed, c.above) << c.a;
        EXPECT_EQ(b.frame - a.frame, c.steps) << c.a;
    }
    const Powder f = Read("f.txt");
    EXPECT_EQ(f.run, 0) << "F pauses";
    EXPECT_EQ(f.frame, Read("s25b.txt").frame + 1);
    EXPECT_EQ(Read("c.txt").cells.at(0), 400 * 240);
}

}  // namespace
