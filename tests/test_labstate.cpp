#include <gtest/gtest.h>

#include "app/reset.h"
#include "desktop/windows.h"
#include "documents/scene_view.h"
#include "physics/history.h"
#include "physics/world.h"
#include "platform/headless_platform.h"
#include "session/bodies.h"
#include "session/state.h"

class LabState : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    void SetUp() override {
        ResetProgram();
        SetPlatform(&platform);
    }
    void TearDown() override { SetPlatform(nullptr); }
};

TEST_F(LabState, StartsRunningWithTheBodyToolAndNoSelection) {
    EXPECT_TRUE(running);
    EXPECT_EQ(tool, 1);
    EXPECT_EQ(selId, 0);
    EXPECT_EQ(cam.zoom, 1.0);
    EXPECT_EQ(stats.refCount, -1);
}

TEST_F(LabState, FitCameraUsesTheLabWindowWithAFiftyPixelFloor) {
    wins[kWinLab].rect = {0, 0, 1000, 800};
    cam = {5, 5, 3};
    FitCamera();
    EXPECT_DOUBLE_EQ(cam.zoom, std::min(984.0 / 900, 697.0 / 700));
    EXPECT_EQ(cam.x, 0);
    wins[kWinLab].rect = {0, 0, 40, 800};
    FitCamera();
    EXPECT_DOUBLE_EQ(cam.zoom, 50.0 / 900);
}

TEST_F(LabState, SetMainTitleNamesTheSceneAndEmptyRestores) {
    SetMainTitle(L"Orbites");
    EXPECT_EQ(wins[kWinLab].title, L"Laboratoire de physique - Gravilune  [Orbites]");
    EXPECT_EQ(platform.title, L"Gravilune - Orbites");
    SetMainTitle(L"");
    EXPECT_EQ(wins[kWinLab].title, L"Laboratoire de physique - Gravilune");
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
        selId = c.selected;
        EXPECT_EQ(RemoveBody(c.id, c.history), c.removed) << c.id;
        EXPECT_EQ(world.bodies.size(), c.removed ? 1u : 2u) << c.id;
        EXPECT_EQ(FindBody(world, c.id), nullptr) << c.id;
        EXPECT_EQ(hist.size(), c.histAfter) << c.id;
        EXPECT_EQ(selId, c.selAfter) << c.id;
        EXPECT_EQ(SelectedBody(), FindBody(world, c.selAfter)) << c.id;
    }
    ResetHistory();
}
