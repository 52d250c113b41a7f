#include <gtest/gtest.h>

#include "desktop/windows.h"
#include "documents/scene_view.h"
#include "physics/world.h"
#include "platform/headless_platform.h"
#include "session/state.h"

class LabState : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    void SetUp() override {
        ResetWorld();
        ResetLabState();
        ResetWindows();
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
