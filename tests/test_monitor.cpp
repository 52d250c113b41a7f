// The Monitor window drawn on its own into the kit's buffer: the derived
// quantities it shows and the pixels of its energy graph.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/frame.h"
#include "app/reset.h"
#include "kit/kit.h"
#include "lab/monitor_window.h"
#include "physics/history.h"
#include "physics/world.h"
#include "session/energy_run.h"
#include "session/state.h"
#include "test_bodies.h"

namespace {

class MonitorTest : public ::testing::Test {
protected:
    Win win;

    void SetUp() override {
        ResetProgram();
        win.rect = {100, 50, 440, 450};
    }
    void Draw() {
        ClearClip();
        Fill({0, 0, surface.W, surface.H}, kFace);
        drawing.winClip = ClientRect(win);
        ui.clip = false;
        ApplyUiClip();
        DrawMonitor(win);
        ClearClip();
    }
    static uint32_t ColourAt(int32_t x, int32_t y) {
        const uint32_t p = surface.px[y * surface.W + x];
        return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
    }
    static std::vector<uint32_t> Band(int32_t l, int32_t t, int32_t r, int32_t b) {
        std::vector<uint32_t> out;
        for (int32_t y = t; y < b; ++y)
            for (int32_t x = l; x < r; ++x) out.push_back(surface.px[y * surface.W + x]);
        return out;
    }
    // The pixels of one text line of the window, as the monitor drew it.
    std::vector<uint32_t> LineBand(int32_t dy) const {
        return Band(win.rect.l + 4, win.rect.t + dy, win.rect.r - 4, win.rect.t + dy + 14);
    }
    // The same line drawn alone on a plain face background.
    std::vector<uint32_t> ExpectedLine(int32_t dy, const wchar_t* text, const Font* font) const {
        Fill({0, 0, surface.W, surface.H}, kFace);
        T(win.rect.l + 12, win.rect.t + dy, text, kBlack, font);
        return LineBand(dy);
    }
    // The plot area P for the current window.
    Rect Plot() const { return {win.rect.l + 12, win.rect.t + 251, win.rect.r - 12, win.rect.b - 54}; }
    // A run of n points, `step` seconds apart from t = 0, each filled by `fill`.
    template <class F>
    static void Series(int32_t n, F fill, double step = 1.0 / 60) {
        for (int32_t i = 0; i < n; ++i) {
            RunPoint p;
            p.t = i * step;
            fill(p);
            if (i == 0)
                StartRun(p, p.ek + p.ep, 2, 1.0 / 240);
            else
                AddRunPoint(p);
        }
    }
};

struct TauCase {
    const char* what;
    double speedOverC;
    double expected;
};

TEST_F(MonitorTest, ALoneBodysTimeRateDependsOnItsSpeedOnly) {
    const TauCase cases[] = {
        {"at rest", 0, 1},
        {"at 0.6 c", 0.6, 0.8},
        {"at c", 1, 0},
        {"beyond c", 2, 0},
    };
    for (const TauCase& c : cases) {
        SCOPED_TRACE(c.what);
        world.bodies.clear();
        Body& b = AddBody(0, 0, 10);
        b.vx = c.speedOverC * world.c;
        EXPECT_EQ(PotentialAt(b), 0);
        EXPECT_NEAR(ProperTimeRate(b), c.expected, 1e-12);
    }
}

TEST_F(MonitorTest, TheTimeRateKeepsTheOtherMassesEvenWithGravityOff) {
    world.gravity = false;
    world.softening = 3;
    Body& probe = AddBody(0, 0, 1);
    const int32_t probeId = probe.id;
    AddBody(4, 0, 100);
    const Body& b = world.bodies[0];
    ASSERT_EQ(b.id, probeId);
    const double phi = world.G * 100 / 5;  // √(4² + 3²)
    EXPECT_NEAR(PotentialAt(b), phi, 1e-9);
    EXPECT_NEAR(ProperTimeRate(b), std::sqrt(1 - 2 * phi / (world.c * world.c)), 1e-12);
}

TEST_F(MonitorTest, ADriftWithoutAUsableReferenceReadsZero) {
    lab.stats.hasRef = true;
    lab.stats.e0 = 0;
    lab.stats.e = 5;
    EXPECT_EQ(EnergyDriftPercent(), 0);
    Draw();
    EXPECT_EQ(LineBand(181), ExpectedLine(181, L"E  +5.000e+00  derive +0.000%", fonts.fM));

    lab.stats.e0 = -200;
    lab.stats.e = -198;
    EXPECT_NEAR(EnergyDriftPercent(), 1, 1e-12);
    lab.stats.hasRef = false;
    EXPECT_EQ(EnergyDriftPercent(), 0);
}

TEST_F(MonitorTest, TheSelectedBodyBlockShowsItsLinesOrTheHint) {
    Body& b = AddBody(12, -34, 8);
    b.vx = 3;
    b.vy = 4;
    b.blackHole = true;
    SetBodyName(b, L"Véga");
    lab.selId = b.id;
    Draw();
    EXPECT_EQ(LineBand(29), ExpectedLine(29, L"Corps sélectionné : Véga", fonts.fB));
    Draw();
    EXPECT_EQ(LineBand(73), ExpectedLine(73, L"pos (12 ; -34)  |v| = 5.0", fonts.fM));

    lab.selId = 0;
    Draw();
    EXPECT_EQ(LineBand(29), ExpectedLine(29, L"Corps sélectionné", fonts.fB));
    Draw();
    bool grey = false;
    for (uint32_t p : LineBand(45)) grey = grey || p == ToPixel(kShadow);
    EXPECT_TRUE(grey) << "the grey hint";
    for (int32_t dy : {59, 73, 87, 101, 115})
        for (uint32_t p : LineBand(dy)) ASSERT_EQ(p, ToPixel(kFace)) << "no body lines at " << dy;
}

TEST_F(MonitorTest, TheGraphNeedsAWindowTallEnough) {
    Series(4, [](RunPoint& p) { p.ek = 3; });
    for (int32_t h : {kMonitorGraphMinH - 1, kMonitorGraphMinH}) {
        SCOPED_TRACE(h);
        win.rect = {100, 50, 440, 50 + h};
        Draw();
        const bool shown = h >= kMonitorGraphMinH;
        EXPECT_EQ(ColourAt(win.rect.r - 30, win.rect.t + 258) == kBlack, shown);
        EXPECT_EQ(ShownGraph().plot.H() > 0, shown);
        bool legend = false;
        for (int32_t x = win.rect.l + 10; x < win.rect.l + 60; ++x)
            for (int32_t y = win.rect.b - 35; y < win.rect.b - 22; ++y)
                legend = legend || ColourAt(x, y) == Rgb(0, 140, 0);
        EXPECT_EQ(legend, shown);
        bool text = false;
        for (uint32_t p : LineBand(195)) text = text || p == ToPixel(kBlack);
        EXPECT_TRUE(text) << "the text blocks stay";
    }
}

// Kinetic +10, potential -10, total 0 throughout: one scale puts them at the
// top, the bottom and the middle of the plot.
TEST_F(MonitorTest, TheThreeCurvesShareOneScale) {
    Series(240, [](RunPoint& p) {
        p.ek = 10;
        p.ep = -10;
    });
    Draw();
    const Rect p = Plot();
    const int32_t x = p.l + p.W() / 2;
    EXPECT_EQ(ColourAt(x, p.b - 2 - (p.H() - 4)), Rgb(255, 80, 80));
    EXPECT_EQ(ColourAt(x, p.b - 2), Rgb(80, 200, 255));
    EXPECT_EQ(ColourAt(x, p.b - 2 - (p.H() - 4) / 2), Rgb(0, 255, 0));
}

// The horizontal axis is simulated time: the whole run from its start to its newest point, or
// the last ten seconds, where the older points are left of the plot.
TEST_F(MonitorTest, TheTimeAxisSpansTheRunOrItsLastTenSeconds) {
    Series(
        21, [](RunPoint& p) { p.ek = 42; }, 1.0);  // t = 0 .. 20 s
    const Rect p = Plot();
    const int32_t bottom = p.b - 2;
    const struct {
        bool recent;
        double t0;
    } cases[] = {{false, 0}, {true, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recent);
        lab.graphRecent = c.recent;
        Draw();
        EXPECT_EQ(ShownGraph().t0, c.t0);
        EXPECT_EQ(ShownGraph().t1, 20);
        EXPECT_EQ(ColourAt(p.l + 1, bottom), Rgb(80, 200, 255)) << "the span's first point at the left edge";
        EXPECT_EQ(ColourAt(p.r - 3, bottom), Rgb(80, 200, 255)) << "up to the newest at the right edge";
        EXPECT_NE(ColourAt(p.r - 1, bottom), Rgb(80, 200, 255)) << "nothing after the newest";
    }
}

TEST_F(MonitorTest, ASingleSampleDrawsTheFrameButNoCurve) {
    Series(1, [](RunPoint& p) {
        p.ek = 3;
        p.ep = -1;
    });
    Draw();
    const Rect p = Plot();
    for (int32_t y = p.t; y < p.b; ++y)
        for (int32_t x = p.l; x < p.r; ++x)
            for (uint32_t c : {Rgb(0, 255, 0), Rgb(255, 80, 80), Rgb(80, 200, 255)})
                ASSERT_NE(ColourAt(x, y), c) << x << "," << y;
}

TEST_F(MonitorTest, ABlownUpRunDrawsWithoutCrashing) {
    int32_t i = 0;
    Series(240, [&](RunPoint& p) {
        p.ek = i % 3 == 0 ? NAN : i * 1e300;
        p.ep = ++i % 2 ? -INFINITY : -i;
    });
    for (int32_t kind = 0; kind < kGraphKinds; ++kind) {
        lab.monitorGraph = kind;
        lab.graphLog = kind == kGraphDrift;
        Draw();
        EXPECT_EQ(ColourAt(win.rect.l + 5, win.rect.t + 5), kFace) << "nothing drawn outside the window";
    }
}

// G = 2000, no softening, a Sun of 5000 and a planet of 1 on a circle of
// radius 200 (v² = G·(M + m)/r), the Sun moving so that the momentum is zero.
void CircularOrbitWorld() {
    world.softening = 0;
    world.collisions = 0;
    const double v = std::sqrt(world.G * 5001 / 200);
    Body& sun = AddBody(0, 0, 5000);
    SetBodyName(sun, L"Soleil");
    sun.vy = -v / 5000;
    Body& planet = AddBody(200, 0, 1);
    planet.vy = v;
}

struct OrbitLineCase {
    const char* what;
    double speedFactor;  // of the circular speed; 0 removes the Sun
    const wchar_t* line;
};

TEST_F(MonitorTest, TheOrbitLineShowsTheElementsAndTheReferenceBody) {
    const OrbitLineCase cases[] = {
        {"circular", 1, L"a = 200.0 px  e = 0.000  T = 5.62 s  (Soleil)"},
        {"escaping", 1.5, L"orbite ouverte  (Soleil)"},
        {"alone", 0, L"orbite : aucun corps de référence"},
    };
    for (const OrbitLineCase& c : cases) {
        SCOPED_TRACE(c.what);
        world.bodies.clear();
        CircularOrbitWorld();
        world.bodies[0].vy = 0;
        world.bodies[1].vy *= c.speedFactor;
        if (c.speedFactor == 0) world.bodies.erase(world.bodies.begin());
        lab.selId = world.bodies.back().id;
        Draw();
        EXPECT_EQ(LineBand(101), ExpectedLine(101, c.line, fonts.fM));
    }
}

// The drift graph of a run: 300 frames on a circular orbit, then the height
// of the newest sample against the zero line of the plot.
class DriftGraphTest : public MonitorTest {
protected:
    void TearDown() override { ResetHistory(); }

    void Run(int32_t integrator, int32_t frames) {
        CircularOrbitWorld();
        world.integrator = integrator;
        SampleEnergy();
        for (int32_t i = 0; i < frames; ++i) {
            AdvanceTime();
            SampleEnergy();
        }
        lab.monitorGraph = kGraphDrift;
        Draw();
    }
    // The y of the curve in the plot's column x, -1 when it does not cross it.
    int32_t CurveY(int32_t x) const {
        const Rect p = Plot();
        for (int32_t y = p.t; y < p.b; ++y)
            if (ColourAt(x, y) == Rgb(0, 255, 0)) return y;
        return -1;
    }
    int32_t ZeroY() const { return Plot().b - 2 - (Plot().H() - 4) / 2; }
};

// Explicit Euler gains energy on an orbit (+4.7 % after 300 frames): the
// curve climbs above the zero line on a ±5 % scale.
TEST_F(DriftGraphTest, EulerClimbsOnItsScale) {
    Run(0, 300);
    const double drift = EnergyDriftPercent();
    EXPECT_GT(drift, 4);
    EXPECT_LT(drift, 5);
    const Rect p = Plot();
    const int32_t newest = CurveY(p.r - 3);
    const int32_t expected = p.b - 2 - int32_t(std::floor((drift + 5) / 10 * (p.H() - 4)));
    EXPECT_NEAR(newest, expected, 2) << "the newest sample on the ±5 % scale";
    EXPECT_LT(newest, ZeroY() - 20);
}

// Verlet's drift of a few 1e-6 % is read on a scale that follows it down, linear or
// logarithmic (1e-12 % at the bottom, 100 % at the top).
TEST_F(DriftGraphTest, AConservingIntegratorsDriftIsReadOnBothScales) {
    Run(2, 300);
    const double drift = std::abs(EnergyDriftPercent());
    ASSERT_LT(drift, 1e-3);
    ASSERT_GT(drift, 1e-10);
    const Rect p = Plot();
    int32_t top = p.b, bottom = p.t;
    for (int32_t x = p.l + 1; x < p.r - 1; ++x) {
        const int32_t y = CurveY(x);
        if (y < 0) continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    EXPECT_GT(bottom - top, p.H() / 4) << "the curve is not a flat line";

    lab.graphLog = true;
    Draw();
    const double u = (std::log10(drift) + 12) / 14;
    EXPECT_NEAR(CurveY(p.r - 3), p.b - 2 - int32_t(std::floor(u * (p.H() - 4))), 3);
}

// The selected planet's distance to the Sun, 200 px on its circle, at the top of a scale from 0.
TEST_F(DriftGraphTest, TheSelectedBodysDistanceIsDrawnFromZero) {
    lab.selId = 2;
    Run(2, 120);
    lab.monitorGraph = kGraphDistance;
    Draw();
    const Rect p = Plot();
    EXPECT_EQ(ColourAt(p.r - 3, p.b - 2 - (p.H() - 4)), Rgb(255, 255, 0));
    lab.monitorGraph = kGraphSpeed;
    lab.selId = 0;
    Draw();
    for (int32_t x = p.l; x < p.r; ++x) ASSERT_NE(ColourAt(x, p.b - 2 - (p.H() - 4)), Rgb(255, 255, 0));
}

TEST_F(MonitorTest, AClickOnTheGraphSwitchesItAndTheLegendSaysWhich) {
    const auto legendHas = [&](uint32_t colour) {
        for (int32_t x = win.rect.l + 10; x < win.rect.r - 10; ++x)
            for (int32_t y = win.rect.b - 35; y < win.rect.b - 22; ++y)
                if (ColourAt(x, y) == colour) return true;
        return false;
    };
    ui.hover = true;
    in.mx = win.rect.l + 30;
    in.my = win.rect.t + 120;  // the text above the graph: nothing happens
    in.lPress = true;
    Draw();
    EXPECT_EQ(lab.monitorGraph, kGraphEnergies);
    EXPECT_TRUE(legendHas(Rgb(200, 0, 0))) << "E cinétique";

    in.my = Plot().t + 20;
    Draw();
    EXPECT_EQ(lab.monitorGraph, kGraphDrift);
    EXPECT_FALSE(in.lPress) << "the click is consumed";
    EXPECT_FALSE(legendHas(Rgb(200, 0, 0)));
    EXPECT_TRUE(legendHas(Rgb(0, 140, 0))) << "the drift's legend";

    in.lPress = true;
    Draw();
    EXPECT_EQ(lab.monitorGraph, kGraphEnergies);
}

}  // namespace

TEST_F(MonitorTest, WhatIsNotAFiniteNumberShowsAsADash) {
    Body& b = AddBody(12, -34, 8);
    b.vx = INFINITY;
    b.vy = NAN;
    lab.selId = b.id;
    lab.stats.ek = NAN;
    lab.stats.ep = -INFINITY;
    Draw();
    EXPECT_EQ(LineBand(73), ExpectedLine(73, L"pos (12 ; -34)  |v| = —", fonts.fM));
    Draw();
    EXPECT_EQ(LineBand(159), ExpectedLine(159, L"Ec —  Ep —", fonts.fM));
}
