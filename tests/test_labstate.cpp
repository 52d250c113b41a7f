#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/reset.h"
#include "app/window_contents.h"
#include "desktop/commands.h"
#include "desktop/windows.h"
#include "documents/scene_view.h"
#include "lab/lab_window.h"
#include "physics/history.h"
#include "physics/world.h"
#include "platform/headless_platform.h"
#include "session/bodies.h"
#include "session/state.h"
#include "session/template.h"
#include "test_desktop_fixture.h"

class LabState : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    void SetUp() override {
        ResetProgram();
        SetPlatform(&platform);
    }
    void TearDown() override { SetPlatform(nullptr); }
};

using FreshProgram = DesktopTest;

// What a fresh program does, rather than the values it starts from: its clock runs
// and its first frame takes the energy reference of a new run; nothing is selected,
// so deleting removes no body; the body tool is in hand and the camera shows one
// the world's 900 x 700 box around the origin fitted to the sky, so a click 120 px
// right of the sky's centre launches the default new body at rest that far right of
// the origin, and selects it.
TEST_F(FreshProgram, RunsAndLaunchesTheDefaultNewBodyWhereTheFirstClickFalls) {
    InstallWindowContents();
    Body moving;
    moving.id = world.nextId++;
    moving.x = -200;
    moving.vy = 30;
    world.bodies = {moving};
    MoveTo(0, 0);
    Frame();
    EXPECT_GT(world.t, 0) << "the clock runs";
    EXPECT_TRUE(lab.stats.hasRef) << "the first frame takes the reference";
    EXPECT_DOUBLE_EQ(lab.stats.e0, lab.stats.e);

    RunCmd(kCmdDeleteBody);
    EXPECT_EQ(world.bodies.size(), 1u) << "nothing is selected";

    const Rect sky = ViewportRect(windowTable.wins[kWinLab].rect);
    Press((sky.l + sky.r) / 2 + 120, (sky.t + sky.b) / 2);
    Frame();
    Release();
    Frame();
    ASSERT_EQ(world.bodies.size(), 2u) << "the body tool launches a body";
    const Body& b = world.bodies[1];
    EXPECT_EQ(lab.selId, b.id);
    const double zoom = std::min(sky.W() / 900.0, sky.H() / 700.0);  // the 900 x 700 world box fills the sky
    EXPECT_NEAR(b.x, 120 / zoom, 1 / zoom);
    EXPECT_NEAR(b.y, 0, 1 / zoom);
    EXPECT_EQ(b.vx, 0);
    EXPECT_EQ(b.vy, 0);
    EXPECT_EQ(b.m, 10);
    EXPECT_EQ(b.r, MassRadius(10)) << "sized by its mass";
    EXPECT_FALSE(b.manualSize);
    EXPECT_EQ(b.q, 0);
    EXPECT_FALSE(b.blackHole);
    EXPECT_FALSE(b.fixed);
    EXPECT_EQ(b.color, -1) << "coloured by the automatic rule";
    EXPECT_EQ(b.style, 0);
    EXPECT_STREQ(b.name, L"");

    // Without the automatic size the template's own radius is the default mass's, as shown.
    creation.tm.autoSize = false;
    Press((sky.l + sky.r) / 2 - 120, (sky.t + sky.b) / 2);
    Frame();
    Release();
    Frame();
    ASSERT_EQ(world.bodies.size(), 3u);
    EXPECT_DOUBLE_EQ(world.bodies[2].r, std::round(200 * std::cbrt(10.0)) / 100);
    EXPECT_TRUE(world.bodies[2].manualSize);
}

TEST_F(LabState, FitCameraUsesTheLabWindowWithAFiftyPixelFloor) {
    windowTable.wins[kWinLab].rect = {0, 0, 1000, 800};
    lab.cam = {5, 5, 3};
    FitCamera();
    EXPECT_DOUBLE_EQ(lab.cam.zoom, std::min(984.0 / 900, 697.0 / 700));
    EXPECT_EQ(lab.cam.x, 0);
    windowTable.wins[kWinLab].rect = {0, 0, 40, 800};
    FitCamera();
    EXPECT_DOUBLE_EQ(lab.cam.zoom, 50.0 / 900);
}

TEST_F(LabState, SetMainTitleNamesTheSceneAndEmptyRestores) {
    SetMainTitle(L"Orbites");
    EXPECT_EQ(windowTable.wins[kWinLab].title, L"Laboratoire de physique - Gravilune  [Orbites]");
    EXPECT_EQ(platform.title, L"Gravilune - Orbites");
    SetMainTitle(L"");
    EXPECT_EQ(windowTable.wins[kWinLab].title, L"Laboratoire de physique - Gravilune");
    EXPECT_EQ(platform.title, L"Gravilune - Laboratoire de simulation");
}

// One removal for every way a body is deleted; the caller says whether it can be stepped back over.
TEST_F(LabState, RemoveBodyRecordsHistoryOnlyWhenAskedAndClearsOnlyItsOwnSelection) {
    const struct {
        int32_t id, selected;
        History history;
        bool removed;
        size_t histAfter;
        int32_t selAfter;
    } cases[] = {
        {2, 2, History::Record, true, 1, 0},  {2, 2, History::Skip, true, 0, 0},
        {2, 1, History::Skip, true, 0, 1},     // another body stays selected
        {9, 1, History::Record, false, 1, 1},  // recorded even though there is nothing to remove
        {9, 1, History::Skip, false, 0, 1},
    };
    for (const auto& c : cases) {
        ResetHistory();
        world.bodies = {Body{}, Body{}};
        world.bodies[0].id = 1;
        world.bodies[1].id = 2;
        lab.selId = c.selected;
        EXPECT_EQ(RemoveBody(c.id, c.history), c.removed) << c.id;
        EXPECT_EQ(world.bodies.size(), c.removed ? 1u : 2u) << c.id;
        EXPECT_EQ(FindBody(world, c.id), nullptr) << c.id;
        EXPECT_EQ(snapHistory.hist.size(), c.histAfter) << c.id;
        EXPECT_EQ(lab.selId, c.selAfter) << c.id;
        EXPECT_EQ(SelectedBody(), FindBody(world, c.selAfter)) << c.id;
    }
    ResetHistory();
}
