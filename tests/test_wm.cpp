#include <algorithm>
#include <vector>

#include "desktop/commands.h"
#include "test_desktop_fixture.h"

namespace {

struct LayoutCase {
    int32_t w, h;
    Rect rects[kWinCount];
};

// clang-format off
const LayoutCase kLayouts[] = {
    // The Monitor keeps 400 px for its graph; the properties column above it scrolls.
    {1280, 772,
     {{4, 4, 932, 740}, {940, 4, 1276, 336}, {940, 340, 1276, 740}, {350, 30, 930, 570},
      {940, 30, 1276, 360}, {500, 70, 780, 462}, {60, 110, 840, 490}, {310, 36, 970, 536},
      {410, 50, 870, 530}, {16, 28, 1196, 728}}},
    // The Laboratory window keeps 560 px and slides under the right-hand column.
    {800, 600,
     {{4, 4, 560, 568}, {460, 4, 796, 304}, {460, 308, 796, 568}, {110, 30, 690, 570},
      {460, 30, 796, 360}, {260, 70, 540, 462}, {60, 110, 720, 490}, {70, 36, 730, 536},
      {170, 50, 630, 530}, {16, 28, 784, 560}}},
    // A tablet held upright: the laboratory across the top, the properties and the monitor
    // (and the body editor) side by side below it, the powder window moved in.
    {768, 1024,
     {{4, 4, 764, 448}, {4, 452, 382, 992}, {386, 452, 764, 992}, {94, 30, 674, 570},
      {386, 452, 764, 992}, {244, 70, 524, 462}, {60, 110, 688, 490}, {54, 36, 714, 536},
      {154, 50, 614, 530}, {8, 28, 768, 728}}},
    // A phone held upright: one place below the laboratory, and every wider window the
    // desktop's width.
    {390, 844,
     {{4, 4, 386, 388}, {4, 392, 386, 812}, {4, 392, 386, 812}, {0, 30, 390, 570},
      {4, 392, 386, 812}, {55, 70, 335, 462}, {0, 110, 390, 490}, {0, 36, 390, 536},
      {0, 50, 390, 530}, {0, 28, 390, 728}}},
};
// clang-format on

}  // namespace

using WindowManager = DesktopTest;

TEST_F(WindowManager, DefaultLayoutFollowsTheDesktopSize) {
    for (const LayoutCase& c : kLayouts) {
        Resize(c.w, c.h);
        for (int32_t id = 0; id < kWinCount; ++id)
            EXPECT_EQ(windowTable.wins[id].rect, c.rects[id]) << c.w << "x" << c.h << " window " << id;
    }
}

// Whatever the screen, a window opens whole on the desktop, its title bar and buttons in reach.
TEST_F(WindowManager, EveryDefaultPlaceLiesOnTheDesktop) {
    const int32_t sizes[][2] = {{1280, 772}, {1024, 740}, {800, 572},  {320, 240},
                                {600, 1000}, {360, 740},  {1920, 1052}};
    for (const auto& [w, h] : sizes) {
        Resize(w, h);
        const Rect d = DesktopArea();
        for (int32_t id = 0; id < kWinCount; ++id) {
            const Rect& r = windowTable.wins[id].rect;
            EXPECT_TRUE(r.l >= d.l && r.t >= d.t && r.r <= d.r && r.b <= d.b) << w << "x" << h << " window " << id;
        }
    }
}

TEST_F(WindowManager, LayoutKeepsMaximisedWindowsCoveringTheDesktopExceptTheLaboratory) {
    ToggleMax(kWinPowder);
    ToggleMax(kWinLab);
    Resize(800, 600);
    EXPECT_TRUE(windowTable.wins[kWinPowder].maximized);
    EXPECT_EQ(windowTable.wins[kWinPowder].rect, (Rect{0, 0, 800, 572}));
    EXPECT_FALSE(windowTable.wins[kWinLab].maximized);
    EXPECT_EQ(windowTable.wins[kWinLab].rect, (Rect{4, 4, 560, 568}));
    // Without the layout, a resize of the host only clamps: the maximised window follows.
    surface.cw = 1024;
    surface.ch = 700;
    MakeBackbuffer();
    ClampAll();
    EXPECT_EQ(windowTable.wins[kWinPowder].rect, (Rect{0, 0, 1024, 672}));
}

TEST_F(WindowManager, LayoutFramesTheSceneOnlyWithoutASceneFile) {
    world.viewW = 900;
    world.viewH = 700;
    lab.cam = {10, 20, 5};
    lab.sceneFile = L"/tmp/orbite.gvl";
    LayoutAndFrame();
    EXPECT_EQ(lab.cam.zoom, 5);
    lab.sceneFile.clear();
    LayoutAndFrame();
    EXPECT_EQ(lab.cam.x, 0);
    EXPECT_DOUBLE_EQ(lab.cam.zoom, std::min(912.0 / 900, 633.0 / 700));
}

TEST_F(WindowManager, ClampWinKeepsEightyPixelsAndTheTitleBarReachable) {
    struct Case {
        Rect in, out;
    } cases[] = {
        {{-1000, 100, -700, 300}, {-220, 100, 80, 300}},   // far left: 80 px remain
        {{100, -50, 400, 150}, {100, 0, 400, 200}},        // above the top
        {{100, 900, 400, 1100}, {100, 720, 400, 920}},     // below: top at H - 52
        {{1250, 100, 1550, 300}, {1200, 100, 1500, 300}},  // far right: 80 px remain
        {{-100, 300, 200, 500}, {-100, 300, 200, 500}},    // partly out but reachable
        {{-50, -50, 2000, 2000}, {-50, 0, 2000, 2050}},    // larger than the desktop: moved, not resized
    };
    for (const Case& c : cases) {
        Win w;
        w.rect = c.in;
        ClampWin(w);
        EXPECT_EQ(w.rect, c.out);
    }
}

TEST_F(WindowManager, RaiseKeepsTheBodyWindowOnTopWhenItIsOpen) {
    Raise(kWinTable);
    EXPECT_TRUE(TopIs(kWinTable));
    EXPECT_EQ(windowTable.focusWin, kWinTable);
    windowTable.wins[kWinBody].open = true;
    Raise(kWinCalc);
    EXPECT_EQ(windowTable.focusWin, kWinCalc);
    EXPECT_TRUE(TopIs(kWinBody));
    EXPECT_EQ(windowTable.zord[windowTable.zord.size() - 2], kWinCalc);
    EXPECT_EQ(windowTable.zord.size(), size_t(kWinCount));
    Raise(kWinBody);
    EXPECT_TRUE(TopIs(kWinBody));
    EXPECT_EQ(windowTable.focusWin, kWinBody);
}

TEST_F(WindowManager, FocusMovesDownTheStackOnMinimiseAndClose) {
    // Stack top: 0 (focused), then 1, then 2.
    windowTable.wins[kWinLab].minimized = true;
    MinWin(kWinLab);
    EXPECT_EQ(windowTable.focusWin, kWinProps);
    // Minimising a window without the focus leaves the focus alone.
    windowTable.wins[kWinMonitor].minimized = true;
    MinWin(kWinMonitor);
    EXPECT_EQ(windowTable.focusWin, kWinProps);
    CloseWin(kWinProps);
    EXPECT_FALSE(windowTable.wins[kWinProps].open);
    EXPECT_EQ(windowTable.focusWin, -1);  // every other window is closed or minimised
    OpenWin(kWinLaws);
    EXPECT_EQ(windowTable.focusWin, kWinLaws);
    EXPECT_TRUE(windowTable.wins[kWinLaws].open);
}

TEST_F(WindowManager, ClosingTheLaboratoryAsksToQuitAndLeavesItOpen) {
    CloseWin(kWinLab);
    EXPECT_TRUE(windowTable.wins[kWinLab].open);
    EXPECT_TRUE(modal.open);
    EXPECT_EQ(modal.kind, 1);
    EXPECT_EQ(modal.title, L"Arrêter Gravilune");
    EXPECT_EQ(modal.text, L"Voulez-vous vraiment quitter le laboratoire ?");
}

TEST_F(WindowManager, ClosingAWindowTellsItsOwnerAndKeepsItsRectangle) {
    static int32_t closed = 0;
    windowTable.routines[kWinBody].closed = [] { ++closed; };
    OpenWin(kWinBody);
    OpenWin(kWinTable);
    const Rect before = windowTable.wins[kWinBody].rect;
    CloseWin(kWinTable);
    EXPECT_EQ(closed, 0);  // another window's close is not the body editor's
    CloseWin(kWinBody);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(windowTable.wins[kWinBody].open);
    EXPECT_EQ(windowTable.wins[kWinBody].rect, before);
}

TEST_F(WindowManager, ToggleMaxRestoresThePreviousRectangle) {
    const Rect before = windowTable.wins[kWinTable].rect;
    ToggleMax(kWinTable);
    EXPECT_EQ(windowTable.wins[kWinTable].rect, (Rect{0, 0, 1280, 744}));
    ToggleMax(kWinTable);
    EXPECT_FALSE(windowTable.wins[kWinTable].maximized);
    EXPECT_EQ(windowTable.wins[kWinTable].rect, before);
}

// --- the mouse on frames ---

class Chrome : public DesktopTest {
protected:
    // One frame of frame handling with the mouse over window `over`; the end of a
    // resize frames the camera again, as the frame cycle does.
    static void Run(int32_t over) {
        windowTable.hoverWin = over;
        if (ChromeInput()) FitCamera();
        in.lPress = in.lRelease = in.dblClick = false;
    }
};

TEST_F(Chrome, TitleButtonsActOnThePressAndConsumeIt) {
    const Rect r = windowTable.wins[kWinProps].rect;  // (940, 4, 1276, 525), no maximise button
    Press(r.r - 30, r.t + 10);                        // minimise sits at R - 40 without a maximise button
    windowTable.hoverWin = kWinProps;
    ChromeInput();
    EXPECT_FALSE(in.lPress);
    EXPECT_TRUE(windowTable.wins[kWinProps].minimized);
    EXPECT_EQ(windowTable.focusWin, kWinLab);

    const Rect t = windowTable.wins[kWinTable].rect;
    OpenWin(kWinTable);
    Press(t.r - 30, t.t + 10);  // maximise
    Run(kWinTable);
    EXPECT_TRUE(windowTable.wins[kWinTable].maximized);
    Press(1280 - 50, 10);  // minimise, now at R - 58
    Run(kWinTable);
    EXPECT_TRUE(windowTable.wins[kWinTable].minimized);

    Press(windowTable.wins[kWinMonitor].rect.r - 10, windowTable.wins[kWinMonitor].rect.t + 10);
    Run(kWinMonitor);
    EXPECT_FALSE(windowTable.wins[kWinMonitor].open);
}

TEST_F(Chrome, DraggingByTheTitleStaysReachableAndEndsOnRelease) {
    const Rect r = windowTable.wins[kWinProps].rect;
    Press(r.l + 50, r.t + 10);
    Run(kWinProps);
    EXPECT_EQ(windowTable.dragS.win, kWinProps);
    EXPECT_FALSE(windowTable.layoutAuto);
    MoveTo(-3000, 400);
    Run(-1);
    EXPECT_EQ(windowTable.wins[kWinProps].rect.r, 80);
    EXPECT_EQ(windowTable.wins[kWinProps].rect.W(), r.W());
    MoveTo(600, -500);
    Run(-1);
    EXPECT_EQ(windowTable.wins[kWinProps].rect.t, 0);
    MoveTo(600, 5000);
    Run(-1);
    EXPECT_EQ(windowTable.wins[kWinProps].rect.t, 772 - 52);
    EXPECT_EQ(windowTable.wins[kWinProps].rect.H(), r.H());
    Release();
    Run(-1);
    EXPECT_EQ(windowTable.dragS.win, -1);
    MoveTo(100, 100);
    Run(-1);
    EXPECT_EQ(windowTable.wins[kWinProps].rect.t, 772 - 52);
}

TEST_F(Chrome, DoubleClickMaximisesOnlyWindowsThatCanMaximise) {
    const Rect p = windowTable.wins[kWinProps].rect;
    DoubleClick(p.l + 50, p.t + 10);
    Run(kWinProps);
    EXPECT_FALSE(windowTable.wins[kWinProps].maximized);
    EXPECT_EQ(windowTable.dragS.win, kWinProps);  // a plain drag instead
    in.lDown = false;
    Run(-1);

    const Rect l = windowTable.wins[kWinLab].rect;
    DoubleClick(l.l + 50, l.t + 10);
    Run(kWinLab);
    EXPECT_TRUE(windowTable.wins[kWinLab].maximized);
    EXPECT_EQ(windowTable.dragS.win, -1);
    // A maximised window does not move when its title is dragged.
    in.lDown = false;
    Press(300, 10);
    Run(kWinLab);
    EXPECT_EQ(windowTable.dragS.win, -1);
}

TEST_F(Chrome, ResizingStopsAtTheMinimumAndReframesOnRelease) {
    world.viewW = 900;
    world.viewH = 700;
    const Rect r = windowTable.wins[kWinLab].rect;  // (4, 4, 932, 740)
    Press(r.r - 5, r.b - 5);
    Run(kWinLab);
    EXPECT_EQ(windowTable.rszS.win, kWinLab);
    EXPECT_FALSE(windowTable.layoutAuto);
    MoveTo(0, 0);
    Run(-1);
    EXPECT_EQ(windowTable.wins[kWinLab].rect, (Rect{4, 4, 524, 384}));
    MoveTo(1500, 900);  // no clamping to the desktop while resizing
    Run(-1);
    EXPECT_EQ(windowTable.wins[kWinLab].rect, (Rect{4, 4, 1505, 905}));
    lab.cam = {7, 7, 7};
    Release();
    Run(-1);
    EXPECT_EQ(windowTable.rszS.win, -1);
    EXPECT_DOUBLE_EQ(lab.cam.zoom, std::min(1485.0 / 900, 798.0 / 700));
}

TEST_F(Chrome, APressOnTheContentsRaisesButIsLeftToTheContents) {
    const Rect r = windowTable.wins[kWinMonitor].rect;
    Press(r.l + 100, r.t + 100);
    windowTable.hoverWin = kWinMonitor;
    ChromeInput();
    EXPECT_TRUE(in.lPress);
    EXPECT_TRUE(TopIs(kWinMonitor));
    EXPECT_EQ(windowTable.focusWin, kWinMonitor);
    EXPECT_EQ(windowTable.dragS.win, -1);
    EXPECT_EQ(windowTable.rszS.win, -1);
    // The calculator has no size corner.
    OpenWin(kWinCalc);
    const Rect c = windowTable.wins[kWinCalc].rect;
    Press(c.r - 3, c.b - 3);
    Run(kWinCalc);
    EXPECT_EQ(windowTable.rszS.win, -1);
}

// The window table's order of stacking holds each window once, and each window
// with a command opens on top by it, under the label the table gives.
TEST_F(WindowManager, EachWindowStacksOnceAndOpensByItsCommand) {
    EXPECT_EQ(windowTable.zord, (std::vector<int32_t>{kWinLaws, kWinCalc, kWinTable, kWinExtra, kWinScenes, kWinPowder,
                                                      kWinBody, kWinMonitor, kWinProps, kWinLab}));
    for (int32_t id = 0; id < kWinCount; ++id) {
        const WinSpec& s = kWinSpecs[id];
        if (s.openCmd == kCmdNone) continue;
        for (Win& w : windowTable.wins) w.open = false;
        RunCmd(s.openCmd);
        EXPECT_TRUE(windowTable.wins[id].open) << id;
        EXPECT_TRUE(TopIs(id)) << id;
        ASSERT_NE(FindCommand(s.openCmd), nullptr) << id;
        EXPECT_STREQ(FindCommand(s.openCmd)->label, OpenLabel(id)) << id;
    }
}

// A row that leaves a label empty shows its title there; the others show their own.
TEST_F(WindowManager, LabelsLeftEmptyAreTheTitle) {
    struct Case {
        int32_t id;
        const wchar_t *task, *open, *start;
    };
    const Case cases[] = {
        {kWinCalc, L"Calculatrice", L"Calculatrice", L"Calculatrice"},
        {kWinProps, L"Propriétés", L"Propriétés de la simulation", L"Propriétés de la simulation"},
        {kWinExtra, L"Outils supp.", L"Outils supplémentaires...", L"Outils supplémentaires"},
        {kWinLab, L"Laboratoire", L"Laboratoire de physique", L"Laboratoire de physique"},
    };
    BuildStartMenu();
    for (const Case& c : cases) {
        EXPECT_EQ(windowTable.wins[c.id].taskName, c.task) << c.id;
        EXPECT_STREQ(FindCommand(kWinSpecs[c.id].openCmd)->label, c.open) << c.id;
        const auto entry = std::find_if(menuState.pop.items.begin(), menuState.pop.items.end(),
                                        [&](const MItem& m) { return m.cmd == kWinSpecs[c.id].openCmd; });
        ASSERT_NE(entry, menuState.pop.items.end()) << c.id;
        EXPECT_EQ(entry->label, c.start) << c.id;
    }
}
