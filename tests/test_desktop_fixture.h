// A clean desktop of 1280 x 772 (a 1280 x 800 screen less its title bar) with
// the default layout, the headless platform and helpers to feed the mouse.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/frame.h"
#include "app/reset.h"
#include "desktop/desktop.h"
#include "desktop/menu.h"
#include "desktop/modal.h"
#include "desktop/taskbar.h"
#include "desktop/windows.h"
#include "desktop/wm.h"
#include "documents/library.h"
#include "documents/scene_view.h"
#include "kit/draw.h"
#include "kit/surface.h"
#include "kit/widgets.h"
#include "physics/history.h"
#include "physics/world.h"
#include "platform/headless_platform.h"
#include "platform/utf8.h"
#include "session/state.h"

class DesktopTest : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    std::filesystem::path home;  // holds the documents folder, removed afterwards

    void SetUp() override {
        char tmpl[] = "/tmp/gvl-desktop-XXXXXX";
        home = mkdtemp(tmpl);
        platform.documentsDir = WidenUtf8((home / "Documents").string());
        SetPlatform(&platform);
        ResetProgram();
        Resize(1280, 772);
    }
    void TearDown() override {
        SetPlatform(nullptr);
        ResetSceneLibrary();
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }

    static void Resize(int32_t w, int32_t h) {
        surface.cw = w;
        surface.ch = h;
        surface.scale = 1;
        MakeBackbuffer();
        LayoutAndFrame();
    }
    static void MoveTo(int32_t x, int32_t y) {
        in.mx = x;
        in.my = y;
    }
    static void Press(int32_t x, int32_t y) {
        MoveTo(x, y);
        in.lDown = in.lPress = true;
    }
    static void Release() {
        in.lDown = false;
        in.lRelease = true;
    }
    // Press and release between two frames: the next frame sees both edges.
    static void Click(int32_t x, int32_t y) {
        Press(x, y);
        Release();
    }
    static void DoubleClick(int32_t x, int32_t y) {
        Click(x, y);
        in.dblClick = true;
    }
    // The pixel at (x, y) as a 0x00BBGGRR colour.
    static uint32_t ColourAt(int32_t x, int32_t y) {
        const uint32_t p = surface.px[y * surface.W + x];
        return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
    }
    static bool TopIs(int32_t id) { return windowTable.zord.back() == id; }
};
