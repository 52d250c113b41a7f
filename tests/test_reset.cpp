// The whole program's reset: whatever a session leaves behind, ResetProgram
// brings back the start-up state, layer by layer.
#include <string>

#include "app/reset.h"
#include "app/startup.h"
#include "app/state_dump.h"
#include "app/window_contents.h"
#include "desktop/commands.h"
#include "documents/builtin.h"
#include "powder/grid.h"
#include "powder/step.h"
#include "sandbox/powder_window.h"
#include "test_desktop_fixture.h"
#include "tools/calc.h"
#include "tools/catalog.h"
#include "tools/props_window.h"
#include "tools/table_model.h"

namespace {

using ProgramReset = DesktopTest;

// Touches every section of the dump: windows, menus, the message box, the
// laboratory, the world and its history, each tool, following and the sandbox.
void LeaveASessionBehind() {
    InstallWindowContents();
    LoadScene(3);
    for (int32_t i = 0; i < 5; ++i) Frame();
    for (int32_t cmd : {kCmdCalc, kCmdTable, kCmdExtra, kCmdPowder, kCmdScenes, kCmdLaws, kCmdGrid, kCmdFollowCentre,
                        kCmdDriftGraph, kCmdStep})
        RunCmd(cmd);
    CPress(L"7");
    CPress(L"MS");
    propsWindow.propTab = 2;
    catalog.exCat = 3;
    tableView.tblSort = 2;
    powderWindow.pL = 5;
    PSet(10, 10, 2);
    PwStep();
    lab.selId = world.bodies.front().id;
    RunCmd(kCmdAbout);
    Frame();
}

TEST_F(ProgramReset, BringsEveryDumpedRecordBackToItsStartUpValue) {
    const std::string fresh = DumpState();
    LeaveASessionBehind();
    ASSERT_NE(DumpState(), fresh);
    ResetProgram();
    Resize(1280, 772);
    EXPECT_EQ(DumpState(), fresh);
}

// The start-up's own reset leaves the windows empty and the commands installed.
TEST_F(ProgramReset, EmptiesTheWindowsContentsAndInstallsTheCommands) {
    LeaveASessionBehind();
    ResetProgram();
    for (int32_t id = 0; id < kWinCount; ++id) EXPECT_EQ(windowTable.routines[id].contents, nullptr) << id;
    EXPECT_EQ(windowTable.routines[kWinBody].beforeFrame, nullptr);
    ASSERT_NE(FindCommand(kCmdPlayPause), nullptr);
}

// Start-up resets everything first, so the display scale it is given survives,
// and leaves every window with its contents.
TEST_F(ProgramReset, StartUpResetsFirstAndKeepsItsDisplayScale) {
    LeaveASessionBehind();
    StartOptions options;
    options.clientW = 2560;
    options.clientH = 1544;
    options.dpiScale = 2;
    options.seed = 1;
    StartUp(options);
    EXPECT_EQ(surface.dpiScale, 2);
    EXPECT_EQ(surface.scale, 2);
    EXPECT_EQ(surface.W, 1280);
    EXPECT_EQ(calc.cd, L"0");
    EXPECT_EQ(powderWindow.pL, kPSand);
    EXPECT_EQ(lab.curScene, 1);
    for (int32_t id = 0; id < kWinCount; ++id) EXPECT_NE(windowTable.routines[id].contents, nullptr) << id;
}

}  // namespace
