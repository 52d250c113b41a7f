// The Monitor's graph in the whole program: shown at the default layouts, in simulated time,
// frozen while paused, cut back by a step back, a ghost of the previous method, and the drift's
// reference kept across a merge while a user's edit starts a new run.
#include "test_desktop_fixture.h"

#include <cmath>

#include "app/window_contents.h"
#include "desktop/commands.h"
#include "lab/monitor_window.h"
#include "session/bodies.h"
#include "session/energy_run.h"
#include "test_bodies.h"

namespace {

class Graph : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        InstallWindowContents(kWinMonitor);
    }
    static void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) Frame();
    }
    // Pixels of colour c inside r.
    static int32_t Count(const Rect& r, uint32_t c) {
        int32_t n = 0;
        for (int32_t y = r.t; y < r.b; ++y)
            for (int32_t x = r.l; x < r.r; ++x) n += ColourAt(x, y) == c;
        return n;
    }
    static size_t PointCount() { return energyRun.curve.points.size() + energyRun.curve.recent.size(); }
};

// The two default layouts of a classroom: the drift chosen from the menu shows in the Monitor
// as it opens, its plot inside the window and above the taskbar, the curve drawn in it.
TEST_F(Graph, TheDriftShowsAtBothDefaultLayouts) {
    for (const auto& size : {std::pair{1280, 772}, std::pair{1024, 740}}) {
        SCOPED_TRACE(size.first);
        ResetProgram();
        InstallWindowContents(kWinMonitor);
        Resize(size.first, size.second);
        RunCmd(kCmdDriftGraph);
        Frames(120);
        const GraphView g = ShownGraph();
        const Rect monitor = windowTable.wins[kWinMonitor].rect;
        ASSERT_GT(g.plot.H(), 60);
        EXPECT_GE(g.plot.l, monitor.l);
        EXPECT_LE(g.plot.r, monitor.r);
        EXPECT_GE(g.plot.t, monitor.t);
        EXPECT_LE(g.plot.b, monitor.b);
        EXPECT_LE(monitor.b, size.second - 28) << "above the taskbar";
        EXPECT_GT(Count(g.plot, Rgb(0, 255, 0)), g.plot.W() / 2) << "the curve runs across the plot";
        EXPECT_NEAR(g.t1, world.t, 1e-12);
        EXPECT_LT(g.t0, 0.05);
    }
}

TEST_F(Graph, TheAxisIsFrozenWhilePausedAndCutBackByAStepBack) {
    Frames(120);
    lab.running = false;
    Frames(1);
    const double t = world.t;
    const size_t points = PointCount();
    Frames(100);
    EXPECT_EQ(PointCount(), points);
    EXPECT_EQ(ShownGraph().t1, t) << "the span does not move while paused";

    for (int32_t i = 0; i < 20; ++i) HistBack();
    Frames(1);
    EXPECT_LT(world.t, t - 0.3);
    EXPECT_EQ(RunEnd(energyRun.curve), world.t) << "no point after the restored time";
    EXPECT_EQ(ShownGraph().t1, world.t);
    EXPECT_LT(PointCount(), points);
    EXPECT_EQ(energyRun.curve.t0, energyRun.curve.points.front().t) << "the same run";
}

// Verlet, then explicit Euler in the same run: Verlet's curve stays as the ghost, drawn in
// its lighter colour, the run and its reference go on.
TEST_F(Graph, AnotherIntegratorKeepsThePreviousCurveAsAGhost) {
    RunCmd(kCmdDriftGraph);
    Frames(60);
    const double e0 = lab.stats.e0;
    world.integrator = 0;
    Frames(60);
    const RunCurve& ghost = energyRun.ghost;
    ASSERT_TRUE(HasCurve(ghost));
    EXPECT_EQ(ghost.integrator, 2);
    EXPECT_EQ(energyRun.curve.integrator, 0);
    EXPECT_NEAR(RunEnd(ghost), 1.0, 0.02);
    EXPECT_EQ(lab.stats.e0, e0) << "the reference holds";
    EXPECT_EQ(energyRun.curve.dt, ghost.dt);
    EXPECT_GT(Count(ShownGraph().plot, Rgb(120, 150, 120)), 20) << "the ghost is drawn";

    world.timeScale = 2;  // another time step makes the Euler curve the ghost in turn
    Frames(40);
    EXPECT_EQ(energyRun.ghost.integrator, 0);
    EXPECT_NE(energyRun.curve.dt, energyRun.ghost.dt);
}

// Two bodies falling onto each other merge: the run and its reference go on, the merge is
// marked. Deleting a body, a user's edit, starts a new run.
TEST_F(Graph, AMergeIsMarkedWhileAUsersDeletionStartsANewRun) {
    world.bodies.clear();
    world.integrator = 3;
    AddBody(-20, 0, 100);
    AddBody(20, 0, 100);
    AddBody(400, 0, 1);
    InvalidateEnergyRef();
    Frames(1);
    const double e0 = lab.stats.e0;
    const double t0 = energyRun.curve.t0;
    for (int32_t i = 0; i < 600 && world.bodies.size() == 3; ++i) Frame();
    ASSERT_EQ(world.bodies.size(), 2u) << "merged";
    Frames(5);
    EXPECT_EQ(lab.stats.e0, e0);
    EXPECT_EQ(energyRun.curve.t0, t0);
    ASSERT_EQ(energyRun.events.size(), 1u);
    EXPECT_EQ(energyRun.events[0].before, 3);
    EXPECT_EQ(energyRun.events[0].after, 2);

    RemoveBody(world.bodies.back().id, History::Record);
    Frames(1);
    EXPECT_EQ(energyRun.curve.t0, world.t) << "a new run";
    EXPECT_TRUE(energyRun.events.empty());
}

// A long run keeps a bounded number of points, the first and the newest among them.
TEST(EnergyRun, ALongRunIsThinnedToABoundedStore) {
    ResetEnergyRun();
    StartRun(RunPoint{}, -1, 2, 0.01);
    for (int32_t i = 1; i <= 200000; ++i) {
        RunPoint p;
        p.t = i * 0.01;
        p.ek = i;
        AddRunPoint(p);
    }
    const RunCurve& c = energyRun.curve;
    EXPECT_LT(int32_t(c.points.size()), kRunPoints);
    EXPECT_GT(int32_t(c.points.size()), kRunPoints / 4);
    EXPECT_EQ(int32_t(c.recent.size()), kRecentPoints);
    EXPECT_EQ(c.points.front().t, 0);
    EXPECT_EQ(c.points.back().t, 2000);
    EXPECT_EQ(RunEnd(c), 2000);
    for (size_t i = 1; i < c.points.size(); ++i) ASSERT_LT(c.points[i - 1].t, c.points[i].t);

    CutRunBack(1500.005);
    EXPECT_LE(RunEnd(c), 1500.005);
    EXPECT_GT(RunEnd(c), 1499);
    RunPoint same;
    same.t = RunEnd(c);
    const size_t before = c.points.size();
    AddRunPoint(same);
    EXPECT_EQ(c.points.size(), before) << "no time passed: nothing added";
}

}  // namespace
