// The Laboratory window through whole frames: menu bar, toolbar buttons and
// their states, the viewport inside, and the status bar.
// The desktop fixture comes first: it pulls in <filesystem>, which needs the
// calendar record `tm` that lab/template.h hides.
#include "test_desktop_fixture.h"

#include <cmath>

#include "app/input_events.h"
#include "app/window_contents.h"
#include "desktop/commands.h"
#include "documents/builtin.h"
#include "kit/font.h"
#include "lab/lab_window.h"
#include "lab/viewport.h"
#include "lab/viewport_input.h"
#include "session/template.h"
#include "test_helpers.h"

namespace {

class LabWindow : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        InstallWindowContents(kWinLab);
        // Only the Laboratory window, on top: nothing else takes the mouse.
        for (int32_t id = 1; id < kWinCount; ++id) windowTable.wins[id].open = false;
        Frame();
    }
    static Rect Lab() { return windowTable.wins[kWinLab].rect; }
    // The toolbar button whose x range starts at `left` from the window's edge.
    static Rect ButtonAt(int32_t left, int32_t right) {
        return {Lab().l + left, Lab().t + 45, Lab().l + right, Lab().t + 71};
    }
    static void ClickIn(const Rect& rc) {
        Click((rc.l + rc.r) / 2, (rc.t + rc.b) / 2);
        Frame();
    }
    static int32_t Count(const Rect& rc, uint32_t colour) {
        int32_t n = 0;
        for (int32_t y = rc.t; y < rc.b; ++y)
            for (int32_t x = rc.l; x < rc.r; ++x) n += ColourAt(x, y) == colour;
        return n;
    }
    static bool Sunken(const Rect& rc) { return ColourAt(rc.l, rc.t) == kBlack; }
};

const Rect kStepBack{74, 0, 154, 0}, kStep{156, 0, 196, 0}, kPlay{8, 0, 72, 0};

TEST_F(LabWindow, StepBackIsDisabledUntilThereIsHistory) {
    lab.running = false;
    ResetHistory();
    Frame();
    const Rect back = ButtonAt(kStepBack.l, kStepBack.r);
    const Rect label = Inset(back, 3, 3, 3, 3);
    EXPECT_EQ(Count(label, kBlack), 0) << "greyed label";
    ClickIn(back);
    EXPECT_TRUE(snapHistory.hist.empty());
    EXPECT_FALSE(lab.running);

    lab.running = true;
    Frame();
    const double t1 = world.t;
    ASSERT_EQ(snapHistory.hist.size(), 1u);
    EXPECT_GT(Count(label, kBlack), 0);
    ClickIn(back);  // this frame still runs, then the button steps back over it
    EXPECT_FALSE(lab.running);
    EXPECT_DOUBLE_EQ(world.t, t1);
}

int32_t backRuns = 0;
bool backAllowed = false;

// One rule says when a command can act, and every door reads it: the menu greys the item
// (embossed, never highlighted) and keeps it from being chosen, the toolbar greys its
// button, the key and a script do nothing.
TEST_F(LabWindow, ADisabledCommandIsGreyedAndInertEverywhere) {
    ASSERT_TRUE(InstallProbeCommand(
        kCmdStepBack, [](int32_t) { ++backRuns; }, [] { return backAllowed; }));
    backRuns = 0;
    const Rect button = ButtonAt(kStepBack.l, kStepBack.r);
    for (const bool allowed : {false, true}) {
        backAllowed = allowed;
        const int32_t runs = backRuns, once = allowed ? 1 : 0;
        ClickIn(MenuTitleBox(Lab(), 2));  // "Simulation"
        ASSERT_TRUE(menuState.pop.open);
        int32_t item = 0;
        while (menuState.pop.items[size_t(item)].cmd != kCmdStepBack) ++item;
        const Rect r = PopItemRect(item);
        MoveTo((r.l + r.r) / 2, (r.t + r.b) / 2);
        Frame();
        EXPECT_EQ(Count(r, kHighlight) > 0, allowed) << "lit under the mouse";
        EXPECT_EQ(Count(r, kShadow) > 0, !allowed) << "grey ink";
        EXPECT_EQ(Count(r, kWhite) > 0, true);  // the emboss, or the lit item's text
        ClickIn(r);
        EXPECT_EQ(backRuns, runs + once) << "menu, " << allowed;
        EXPECT_EQ(menuState.pop.open, !allowed) << "a greyed item leaves the menu open";
        menuState.pop.open = false;

        EXPECT_TRUE(OnKeyDown(kKeyLeft));
        EXPECT_EQ(backRuns, runs + 2 * once) << "key, " << allowed;

        Frame();
        EXPECT_EQ(Count(Inset(button, 3, 3, 3, 3), kBlack) > 0, allowed) << "toolbar label";
        ClickIn(button);
        EXPECT_EQ(backRuns, runs + 3 * once) << "toolbar, " << allowed;

        RunCmd(kCmdStepBack);
        EXPECT_EQ(backRuns, runs + 4 * once) << "script, " << allowed;
    }
}

TEST_F(LabWindow, StepAdvancesExactlyOneFrame) {
    const double frameT = world.timeScale / 60;
    for (const bool wasRunning : {false, true}) {
        lab.running = wasRunning;
        ClickIn(ButtonAt(kStep.l, kStep.r));
        const double t = world.t;
        EXPECT_FALSE(lab.running);
        Frame();
        EXPECT_NEAR(world.t, t + frameT, 1e-12) << wasRunning;
        Frame();
        Frame();
        EXPECT_NEAR(world.t, t + frameT, 1e-12) << "then time stays stopped";
    }
}

TEST_F(LabWindow, PlayButtonTogglesTime) {
    ClickIn(ButtonAt(kPlay.l, kPlay.r));
    EXPECT_FALSE(lab.running);
    ClickIn(ButtonAt(kPlay.l, kPlay.r));
    EXPECT_TRUE(lab.running);
}

TEST_F(LabWindow, ToolButtonsChooseTheToolAndDisarm) {
    const struct {
        int32_t l, r, tool;
    } buttons[] = {{334, 402, kToolSelect}, {404, 456, kToolBody}, {458, 524, kToolBlackHole}, {526, 580, kToolEraser}};
    for (const auto& b : buttons) {
        lab.armed = true;
        ClickIn(ButtonAt(b.l, b.r));
        EXPECT_EQ(lab.tool, b.tool);
        EXPECT_FALSE(lab.armed) << "choosing a tool cancels a pending placement";
        Frame();
        for (const auto& other : buttons) {
            EXPECT_EQ(Sunken(ButtonAt(other.l, other.r)), other.tool == b.tool) << b.tool << " " << other.tool;
        }
    }
}

TEST_F(LabWindow, ModeButtonsOpenTheirWindows) {
    const struct {
        int32_t l, r, win;
        // clang-format off
    } buttons[] = {{260, 322, kWinScenes}, {592, 680, kWinCalc}, {682, 746, kWinTable},
                   {748, 838, kWinExtra},  {840, 906, kWinPowder}};
    // clang-format on
    for (const auto& b : buttons) {
        ClickIn(ButtonAt(b.l, b.r));
        EXPECT_TRUE(windowTable.wins[b.win].open) << b.win;
        EXPECT_TRUE(TopIs(b.win));
        // Back to the laboratory, whose button now shows the window open.
        windowTable.wins[b.win].minimized = true;
        Frame();
        EXPECT_TRUE(Sunken(ButtonAt(b.l, b.r))) << b.win;
    }
}

TEST_F(LabWindow, ReplayRebuildsTheBuiltInScene) {
    LoadScene(3);
    const size_t bodies = world.bodies.size();
    world.bodies.clear();
    lab.running = false;
    ClickIn(ButtonAt(198, 258));
    EXPECT_EQ(world.bodies.size(), bodies);
    EXPECT_EQ(lab.curScene, 3);
}

TEST_F(LabWindow, MenuTitlesOpenTheirMenusBelowThem) {
    for (int32_t i = 0; i < kMenuCount; ++i) {
        const Rect box = MenuTitleBox(Lab(), i);
        EXPECT_EQ(box.W(), TextWidth(menuNames[i]) + 14);
        if (i > 0) {
            EXPECT_EQ(box.l, MenuTitleBox(Lab(), i - 1).r);
        }
        ClickIn(box);
        ASSERT_TRUE(menuState.pop.open) << i;
        EXPECT_EQ(menuState.pop.kind, kMenuPullDown);
        EXPECT_EQ(menuState.pop.menu, i);
        EXPECT_EQ(menuState.pop.rect.l, box.l);
        EXPECT_EQ(menuState.pop.rect.t, Lab().t + 41);
        EXPECT_FALSE(Sunken(box)) << "the open title is drawn with a thin sunken frame";
        EXPECT_EQ(ColourAt(box.l, box.t), kShadow);
        Click(2, Lab().b + 10);  // anywhere else closes it
        Frame();
        EXPECT_FALSE(menuState.pop.open);
    }
    EXPECT_EQ(MenuTitleBox(Lab(), 0).l, Lab().l + 6);
}

TEST_F(LabWindow, ViewportSitsInsideTheSunkenFrame) {
    const Rect vp = ViewportRect(Lab());
    EXPECT_EQ(vp, (Rect{Lab().l + 8, Lab().t + 75, Lab().r - 8, Lab().b - 28}));
    EXPECT_EQ(ColourAt(vp.l - 2, vp.t - 2), kShadow);
    EXPECT_EQ(ColourAt(vp.l, vp.t), Rgb(0, 0, 20));
    // A click in the viewport goes through the frame cycle to the tool.
    Click(vp.l + 100, vp.t + 100);
    Frame();
    ASSERT_EQ(world.bodies.size(), 1u);
    const V2 at = WorldToScreen(world.bodies[0].x, world.bodies[0].y);
    EXPECT_EQ(at.x, vp.l + 100);
    EXPECT_EQ(at.y, vp.t + 100);
}

TEST_F(LabWindow, StatusBarTellsToolTimeAndFrameRate) {
    world.timeScale = 0.05;
    lab.running = false;
    EXPECT_EQ(TimeStatusText(), L"Temps x0.05   pause");
    lab.running = true;
    world.timeScale = 12.5;
    EXPECT_EQ(TimeStatusText(), L"Temps x12.50   en cours");
    world.timeScale = 1e300;
    EXPECT_EQ(TimeStatusText().size(), 64u) << "cut to its 64 characters";
    ui.fps = 59.6;
    EXPECT_EQ(FpsText(), L"60 i/s");
    EXPECT_STREQ(ToolHint(kToolBody), L"Corps : cliquer-glisser = lancer  |  clic sur un corps = le sélectionner");
    EXPECT_STREQ(ToolHint(kToolEraser), L"Gomme : cliquer un corps");
    // Three sunken boxes, the last stopping short of the size grip.
    const Rect rc = Lab();
    const int32_t inner = rc.W() - 8;
    const int32_t x55 = rc.l + 6 + 55 * inner / 100, x85 = rc.l + 6 + 85 * inner / 100;
    for (const int32_t x : {rc.l + 6, x55 + 2, x85 + 2}) EXPECT_EQ(ColourAt(x, rc.b - 24), kShadow) << x;
    EXPECT_EQ(ColourAt(rc.r - 19, rc.b - 7), kWhite);
    EXPECT_EQ(ColourAt(rc.r - 18, rc.b - 7), kFace);
}

TEST_F(LabWindow, EtchedLineUnderTheMenuBar) {
    EXPECT_EQ(ColourAt(Lab().l + 4, Lab().t + 41), kShadow);
    EXPECT_EQ(ColourAt(Lab().r - 5, Lab().t + 42), kWhite);
}

}  // namespace

namespace {

// A projector's 1024 x 768 screen: the laboratory, 672 px wide beside the
// properties column, puts the window buttons ("Calculatrice" to "Poudre") on a
// second row 28 px lower, and the viewport starts that much lower; where one row
// fits (1280 x 800 and up) the buttons and the viewport keep their places.
TEST_F(LabWindow, ANarrowLaboratoryWrapsItsToolbarOntoASecondRow) {
    const Rect wide = ViewportRect(Lab());
    EXPECT_EQ(wide.t, Lab().t + 75);
    Resize(1024, 740);
    for (int32_t id = 1; id < kWinCount; ++id) windowTable.wins[id].open = false;
    Frame();
    ASSERT_EQ(Lab().r - Lab().l, 672);
    EXPECT_EQ(ViewportRect(Lab()).t, Lab().t + 75 + 28);
    const struct {
        int32_t l, r, win;
    } second[] = {{8, 96, kWinCalc}, {98, 162, kWinTable}, {164, 254, kWinExtra}, {256, 322, kWinPowder}};
    for (const auto& b : second) {
        const Rect button{Lab().l + b.l, Lab().t + 45 + 28, Lab().l + b.r, Lab().t + 71 + 28};
        ClickIn(button);
        EXPECT_TRUE(windowTable.wins[b.win].open) << b.win;
        windowTable.wins[b.win].open = false;
        Raise(kWinLab);
        Frame();
    }
    ClickIn(ButtonAt(526, 580));  // "Gomme" keeps its place on the first row
    EXPECT_EQ(lab.tool, kToolEraser);
}

}  // namespace
