#include <cmath>
#include <limits>

#include "app/host_state.h"
#include "desktop/commands.h"
#include "session/energy_run.h"
#include "session/time_step.h"
#include "test_desktop_fixture.h"

namespace {

Body BodyAt(int32_t id, double x, double y, double m) {
    Body b;
    b.id = id;
    b.x = x;
    b.y = y;
    b.m = m;
    return b;
}

}  // namespace

class FrameTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        world.bodies = {BodyAt(1, 0, 0, 1000), BodyAt(2, 100, 0, 1)};
        world.bodies[1].vy = 10;
        world.nextId = 3;
    }
};

TEST(SubSteps, KeepEachStepAtMostAFiveHundredthOfASecond) {
    const struct {
        double timeScale;
        int32_t steps;
    } cases[] = {{1, 4},   {0.05, 1}, {10, 34}, {19.2, 64},
                 {30, 64}, {0, 1},    {-2, 1},  {std::numeric_limits<double>::quiet_NaN(), 1}};
    for (const auto& c : cases) EXPECT_EQ(SubSteps(c.timeScale), c.steps) << c.timeScale;
}

// The user's factor multiplies the rule's sub-steps past its cap (64 x 8 at most) and
// divides them rounding up, never below one step a frame.
TEST(SubSteps, TheUsersChoiceScalesTheRulesSubSteps) {
    const struct {
        double timeScale;
        int32_t shift, steps;
    } cases[] = {{1, 1, 8},  {1, 3, 32}, {20, 3, 512}, {0.05, 2, 4}, {1, -1, 2},
                 {1, -2, 1}, {1, -3, 1}, {10, -3, 5},  {20, -1, 32}, {1, 9, 32}};
    for (const auto& c : cases) {
        timeStep.shift = c.shift;
        EXPECT_EQ(SubSteps(c.timeScale), c.steps) << c.timeScale << " " << c.shift;
        EXPECT_DOUBLE_EQ(StepTime(c.timeScale), c.timeScale / 60 / c.steps);
    }
    ResetTimeStep();
    EXPECT_EQ(SubSteps(1), RuleSubSteps(1));
}

TEST_F(FrameTest, TheTimeStepCommandsHalveAndDoubleWithinTheirEnds) {
    for (int32_t i = 0; i < 4; ++i) RunCmd(kCmdFinerStep);
    EXPECT_EQ(timeStep.shift, kMaxStepShift);
    EXPECT_EQ(lab.hudMsg, L"Le pas de temps le plus fin est dt/8.");
    EXPECT_FALSE(FindCommand(kCmdDefaultStep)->ticked());
    Frame();
    EXPECT_NEAR(world.t, 1.0 / 60, 1e-12) << "a frame still advances timeScale / 60";
    RunCmd(kCmdDefaultStep);
    EXPECT_EQ(timeStep.shift, 0);
    EXPECT_TRUE(FindCommand(kCmdDefaultStep)->ticked());
    RunCmd(kCmdCoarserStep);
    EXPECT_EQ(lab.hudMsg, L"Pas de temps : 2 dt (dt = 8.33 ms, 2 pas par image)");
    for (int32_t i = 0; i < 3; ++i) RunCmd(kCmdCoarserStep);
    EXPECT_EQ(timeStep.shift, -kMaxStepShift);
    ResetProgram();
    EXPECT_EQ(timeStep.shift, 0) << "the program's reset goes back to the rule";
}

// The lesson: one orbit at dt and at dt/2. The largest energy drift over the orbit shrinks
// as dt to the method's order: 2 for both Eulers, 4 for Verlet, 16 for Runge-Kutta 4.
TEST_F(FrameTest, HalvingTheTimeStepShrinksTheDriftByTheMethodsOrder) {
    const struct {
        int32_t integrator;
        double ratio, tolerance;
    } cases[] = {{0, 2, 0.25}, {1, 2, 0.25}, {2, 4, 0.5}, {3, 16, 3}};
    constexpr int32_t kOrbitFrames = 205;  // one turn of the planet below at x1: a = 84 px, T = 3.4 s
    const auto driftOverOneOrbit = [](int32_t integrator, int32_t shift) {
        ResetProgram();
        world.bodies = {BodyAt(1, 0, 0, 1000), BodyAt(2, 100, 0, 1)};
        world.bodies[1].vy = 0.9 * std::sqrt(world.G * 1000 / 100);  // an ellipse, e about 0.2
        world.nextId = 3;
        world.collisions = 0;
        world.integrator = integrator;
        timeStep.shift = shift;
        double ek, ep, L, px, py, m;
        world.energy(ek, ep, L, px, py, m);
        const double e0 = ek + ep;
        double worst = 0;
        for (int32_t f = 0; f < kOrbitFrames; ++f) {
            AdvanceTime();
            world.energy(ek, ep, L, px, py, m);
            worst = std::max(worst, std::abs((ek + ep - e0) / e0));
        }
        return worst;
    };
    for (const auto& c : cases) {
        const double dt = driftOverOneOrbit(c.integrator, 0), half = driftOverOneOrbit(c.integrator, 1);
        EXPECT_GT(half, 0) << c.integrator;
        EXPECT_NEAR(dt / half, c.ratio, c.tolerance) << "integrator " << c.integrator << ": " << dt << " / " << half;
    }
}

TEST_F(FrameTest, RunningFramesAdvanceTimeScaleOverSixtySecondsEach) {
    world.timeScale = 10;
    Frame();
    Frame();
    EXPECT_NEAR(world.t, 2 * 10.0 / 60, 1e-12);
    EXPECT_EQ(snapHistory.hist.size(), 2u);
    EXPECT_EQ(world.bodies[1].trailCount, 2);
    EXPECT_EQ(world.bodies[1].trailHead, 2);
}

TEST_F(FrameTest, OneStepWhilePausedAdvancesOnceAndSamplesTheTrailsOnce) {
    lab.running = false;
    lab.stepOnce = true;
    const double x0 = world.bodies[1].x;
    Frame();
    EXPECT_NEAR(world.t, 1.0 / 60, 1e-12);
    EXPECT_FALSE(lab.stepOnce);
    EXPECT_EQ(snapHistory.hist.size(), 1u);
    EXPECT_EQ(snapHistory.hist.back().bodies[1].x, x0);  // the snapshot holds the state before the step
    EXPECT_EQ(world.bodies[1].trailCount, 1);
    EXPECT_EQ(world.bodies[1].trailX[0], float(world.bodies[1].x));
    Frame();
    EXPECT_NEAR(world.t, 1.0 / 60, 1e-12);
    EXPECT_EQ(snapHistory.hist.size(), 1u);
}

TEST_F(FrameTest, TrailsKeepTheLastTwoHundredPoints) {
    world.bodies.resize(1);
    world.bodies[0].vx = 60;
    for (int i = 0; i < 205; ++i) Frame();
    EXPECT_EQ(world.bodies[0].trailCount, 200);
    EXPECT_EQ(world.bodies[0].trailHead, 5);
    EXPECT_EQ(world.bodies[0].trailX[4], float(world.bodies[0].x));
}

TEST_F(FrameTest, TheRunGainsAPointPerRunningFrameOnlyAndKeepsItsReference) {
    lab.running = false;
    Frame();
    EXPECT_TRUE(lab.stats.hasRef);
    EXPECT_EQ(lab.stats.refCount, 2);
    EXPECT_EQ(lab.stats.e0, lab.stats.e);
    EXPECT_EQ(lab.stats.e, lab.stats.ek + lab.stats.ep);
    EXPECT_LT(lab.stats.ep, 0);
    for (int i = 0; i < 299; ++i) Frame();
    EXPECT_EQ(energyRun.curve.recent.size(), 1u) << "frozen while paused";
    lab.running = true;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(energyRun.curve.recent.size(), 31u);
    EXPECT_EQ(energyRun.curve.recent.back().t, world.t);
    EXPECT_EQ(energyRun.curve.recent.back().ek, lab.stats.ek);
    EXPECT_EQ(energyRun.curve.e0, lab.stats.e0);
}

// What starts a new run (a new reference, the events forgotten) and what the run goes on through.
TEST_F(FrameTest, ANewRunStartsOnConfigurationChangesAndUserEditsOnly) {
    lab.running = false;
    const struct {
        const char* what;
        void (*change)();
        bool restarts;
    } cases[] = {
        {"time speed", [] { world.timeScale = 5; }, false},
        {"box size", [] { world.boxW = 300; }, false},
        {"the integrator", [] { world.integrator = 3; }, false},
        {"a body the simulation adds", [] { world.bodies.push_back(BodyAt(3, 50, 50, 2)); }, false},
        {"a step back",
         [] {
             HistPush();
             HistBack();
         },
         false},
        {"a law", [] { world.coulomb = true; }, true},
        {"collisions", [] { world.collisions = 0; }, true},
        {"a constant", [] { world.softening = 4; }, true},
        {"an edit elsewhere", [] { InvalidateEnergyRef(); }, true},
    };
    constexpr double kMarker = 12345;  // a reference no real run takes
    for (const auto& c : cases) {
        Frame();
        lab.stats.e0 = kMarker;
        c.change();
        Frame();
        EXPECT_EQ(lab.stats.e0 != kMarker, c.restarts) << c.what;
        if (c.restarts) {
            EXPECT_EQ(lab.stats.e0, lab.stats.e) << c.what;
        }
    }
}

TEST_F(FrameTest, AConstantThatIsNotANumberStartsANewRunEveryFrame) {
    lab.running = false;
    world.G = std::numeric_limits<double>::quiet_NaN();
    Frame();
    lab.stats.e0 = 12345;
    Frame();
    EXPECT_NE(lab.stats.e0, 12345);
}

TEST_F(FrameTest, TheEditorFollowsTheSelectionBeforeTimeAdvances) {
    windowTable.routines[kWinBody].beforeFrame = [] { lab.running = false; };
    Frame();
    EXPECT_EQ(world.t, 0);
    EXPECT_TRUE(snapHistory.hist.empty());
}

TEST_F(FrameTest, StatusMessageTimeCountsDownByTheFrameDuration) {
    lab.hudT = 1;
    hostState.dt = 0.1;
    Frame();
    EXPECT_DOUBLE_EQ(lab.hudT, 0.9);
}

TEST_F(FrameTest, InputEdgesLastOneFrame) {
    in.wheel = 240;
    in.rPress = in.dblClick = in.lRelease = true;
    in.chars = L"ab";
    MoveTo(600, 600);
    in.lPress = true;
    in.lDown = true;
    ui.active = 1234;
    Frame();
    EXPECT_EQ(in.wheel, 0);
    EXPECT_FALSE(in.rPress || in.dblClick || in.lPress || in.lRelease);
    EXPECT_TRUE(in.chars.empty());
    EXPECT_EQ(ui.active, 1234);  // still held
    in.lDown = false;
    Frame();
    EXPECT_EQ(ui.active, -1);
}

// A window can go away without a press (a command, its owner): its field's focus goes with it.
TEST_F(FrameTest, AFieldLosesTheFocusWhenItsWindowClosesOrMinimises) {
    for (const bool minimise : {false, true}) {
        OpenWin(kWinScenes);
        Frame();
        ui.textFocus = kWindowIdBase * kWinScenes;
        Frame();
        EXPECT_EQ(ui.textFocus, kWindowIdBase * kWinScenes) << "kept while its window shows";
        if (minimise)
            windowTable.wins[kWinScenes].minimized = true;
        else
            windowTable.wins[kWinScenes].open = false;
        Frame();
        EXPECT_EQ(ui.textFocus, -1) << minimise;
    }
}

// --- routing the mouse ---

TEST_F(FrameTest, AClickWhileAMenuIsOpenOnlyClosesIt) {
    menuState.pop.kind = kMenuPullDown;
    BuildMenu(2);
    FinishPopup(20, 50, false);
    // On the properties window: the menu closes, the window is neither raised nor focused.
    Click(1000, 300);
    Frame();
    EXPECT_FALSE(menuState.pop.open);
    EXPECT_EQ(windowTable.focusWin, kWinLab);
    EXPECT_TRUE(TopIs(kWinLab));

    // On a separator or the margin: consumed, the menu stays open.
    FinishPopup(20, 50, false);
    const Rect sep = PopItemRect(4);
    Click(sep.l + 10, sep.t + 1);
    Frame();
    EXPECT_TRUE(menuState.pop.open);
    EXPECT_EQ(windowTable.hoverWin, kHoverMenu);

    // On an item: the menu closes and the command runs.
    const Rect play = PopItemRect(0);
    Click(play.l + 10, play.t + 5);
    Frame();
    EXPECT_FALSE(menuState.pop.open);
    EXPECT_FALSE(lab.running);
}

TEST_F(FrameTest, AMessageBoxTakesTheMouseFromEveryWindowButTimeRuns) {
    ShowMsg(L"Titre", L"Une ligne", 0);
    const Rect p = windowTable.wins[kWinProps].rect;
    Press(p.l + 50, p.t + 10);
    Frame();
    EXPECT_EQ(windowTable.hoverWin, kHoverModal);
    EXPECT_EQ(windowTable.focusWin, kWinLab);
    EXPECT_EQ(windowTable.dragS.win, -1);
    EXPECT_GT(world.t, 0);
    in.lDown = false;
    // Nothing under the box reacts to hover either.
    static bool hovered = false;
    windowTable.routines[kWinLab].contents = [](Win&) { hovered = hovered || ui.hover; };
    MoveTo(300, 300);
    Frame();
    EXPECT_FALSE(hovered);
}

TEST_F(FrameTest, AMenuItemThatAsksAQuestionStopsTheFrameHandling) {
    menuState.pop.kind = kMenuPullDown;
    BuildMenu(0);
    FinishPopup(20, 50, false);
    // A drag in progress on the properties window would move it in ChromeInput.
    windowTable.dragS = {kWinProps, 0, 0};
    const Rect before = windowTable.wins[kWinProps].rect;
    const Rect quit = PopItemRect(7);
    Press(quit.l + 10, quit.t + 5);
    Frame();
    EXPECT_TRUE(modal.open);
    EXPECT_EQ(modal.kind, 1);
    EXPECT_EQ(windowTable.wins[kWinProps].rect, before);
}

// --- drawing ---

TEST_F(FrameTest, ContentsRoutinesRunBottomToTopWithTheirWidgetContext) {
    struct Seen {
        int32_t base;
        bool hover;
        Rect clip;
    };
    static std::vector<std::pair<int32_t, Seen>> seen;
    seen.clear();
    for (int32_t id = 0; id < kWinCount; ++id)
        windowTable.routines[id].contents = [](Win& w) {
            seen.push_back({int32_t(&w - windowTable.wins.data()), {ui.base, ui.hover, drawing.clip}});
        };
    MoveTo(1000, 600);  // over the monitor
    Frame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, kWinMonitor);
    EXPECT_EQ(seen[1].first, kWinProps);
    EXPECT_EQ(seen[2].first, kWinLab);
    EXPECT_EQ(seen[0].second.base, 2000);
    EXPECT_TRUE(seen[0].second.hover);
    EXPECT_FALSE(seen[1].second.hover);
    EXPECT_EQ(seen[2].second.clip, ClientRect(windowTable.wins[kWinLab]));
}

TEST_F(FrameTest, AWindowRaisedWhileDrawingComesOnTopNextFrame) {
    static int32_t order = 0, lawsDrawnAt = -1;
    order = 0;
    windowTable.routines[kWinMonitor].contents = [](Win&) {
        ++order;
        if (!windowTable.wins[kWinLaws].open) OpenWin(kWinLaws);
    };
    windowTable.routines[kWinLaws].contents = [](Win&) { lawsDrawnAt = order++; };
    windowTable.routines[kWinLab].contents = [](Win&) { ++order; };
    Frame();
    EXPECT_EQ(lawsDrawnAt, -1);
    order = 0;
    Frame();
    EXPECT_EQ(lawsDrawnAt, 2);  // after the monitor and the Laboratory
}

TEST_F(FrameTest, FramesAreDrawnWithTheirTitleGradientsAndSizeGrips) {
    Frame();
    const Rect lab = windowTable.wins[kWinLab].rect, props = windowTable.wins[kWinProps].rect;
    // Active title starts dark blue, inactive grey; both bands are 2 px wide.
    EXPECT_EQ(ColourAt(lab.l + 4, lab.t + 4), Rgb(0, 0, 128));
    EXPECT_EQ(ColourAt(props.l + 5, props.t + 21), Rgb(128, 128, 128));
    // The last band starts 326 px into a gradient of n = 327: 128 + 53 * 326 / 327, truncated.
    EXPECT_EQ(ColourAt(props.r - 6, props.t + 10), Rgb(180, 180, 180));
    // Size grip: for k = 4 the grey line starts at (R - 6, B - 3), the white one beside it.
    EXPECT_EQ(ColourAt(lab.r - 6, lab.b - 3), Rgb(128, 128, 128));
    EXPECT_EQ(ColourAt(lab.r - 5, lab.b - 3), kWhite);
    EXPECT_EQ(ColourAt(lab.r - 3, lab.b - 6), Rgb(128, 128, 128));
    // Desktop, taskbar band and its white top line.
    EXPECT_EQ(ColourAt(935, 300), kDesktop);  // between the Laboratory and the right-hand column
    EXPECT_EQ(ColourAt(700, 772 - 27), kWhite);
    EXPECT_EQ(ColourAt(700, 772 - 28), kFace);
}
