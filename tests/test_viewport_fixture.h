// A clean laboratory and a viewport drawn straight into the 800 x 600 buffer,
// without the desktop around it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "app/frame.h"
#include "app/reset.h"
#include "kit/draw.h"
#include "kit/surface.h"
#include "kit/widgets.h"
#include "lab/viewport.h"
#include "physics/history.h"
#include "physics/world.h"
#include "platform/headless_platform.h"
#include "platform/platform.h"
#include "session/state.h"
#include "session/template.h"

// 600 x 480 with its centre, where the camera's world point sits, at (400, 300).
constexpr Rect kView{100, 60, 700, 540};
constexpr int32_t kCx = 400, kCy = 300;
constexpr uint32_t kSkyPx = 0x000014;  // RGB 0, 0, 20

class ViewportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        SetPlatform(&platform);
        drawing.winClip = {0, 0, surface.W, surface.H};
        lab.show.stars = false;  // most tests read pixels that stars would sprinkle
        world.gravity = false;
    }
    void TearDown() override { SetPlatform(nullptr); }

    // One frame of the viewport with the Laboratory window under the mouse (or not).
    void Draw(bool hovered = true, const Rect& rc = kView) {
        ui.hover = hovered;
        ClearClip();
        DrawViewport(rc);
        EndFrameInput();
    }
    static Body& Add(double x, double y, double r = 2, double m = 1) {
        Body b;
        b.id = world.nextId++;
        b.x = x, b.y = y, b.r = r, b.m = m;
        b.manualSize = true;
        world.bodies.push_back(b);
        return world.bodies.back();
    }
    static uint32_t At(int32_t x, int32_t y) { return surface.px[size_t(y) * surface.W + x]; }
    static int32_t CountPx(const Rect& rc, uint32_t pixel) {
        int32_t n = 0;
        for (int32_t y = rc.t; y < rc.b; ++y)
            for (int32_t x = rc.l; x < rc.r; ++x) n += At(x, y) == pixel;
        return n;
    }
    static void Move(int32_t x, int32_t y) { in.mx = x, in.my = y; }
    static void Press() { in.lDown = in.lPress = true; }
    static void Release() { in.lDown = false, in.lRelease = true; }

    HeadlessPlatform platform;
};
