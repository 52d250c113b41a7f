// The simulation properties window driven through whole frames: clicks land
// on the widgets at their places and the frame's energy sampling sees the result.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>

#include "app/window_contents.h"
#include "kit/font.h"
#include "session/energy_run.h"
#include "session/template.h"
#include "test_bodies.h"
#include "test_desktop_fixture.h"
#include "tools/catalog.h"
#include "tools/editor_rules.h"
#include "tools/props_window.h"

namespace {

// A window tall enough that every page fits without a scroll bar:
// the scroll area is (112, 72)-(488, 568), the view's left 112 and width 376.
constexpr Rect kTall{100, 20, 500, 580};
constexpr int32_t kY0 = 78;  // first control's top (area top + 6)
// Left edge of the view plus 6: full-width sliders start here, and switches and buttons are
// clicked a few pixels right of it.
constexpr int32_t kX0 = 118;
// Indented sliders: x 132, width 350, track from 240, 190 wide: u = (mx - 245) / 179.
constexpr int32_t kIndentU0 = 245, kIndentSpan = 179;
// Full-width sliders: x 118, width 364, track from 226, 204 wide: u = (mx - 231) / 193.
constexpr int32_t kFullU0 = 231, kFullSpan = 193;

// Geometric interpolation, as a logarithmic slider maps its track: u 0 gives lo, u 1 gives hi, and
// for 100 to 20000 at u = 55 / 179 ≈ 0.307 it gives about 509.
double LogAt(double lo, double hi, double u) { return std::exp(std::log(lo) + u * (std::log(hi) - std::log(lo))); }

// Opens only the properties window, at kTall so the pixel constants above hold, with the
// laboratory stopped so nothing moves between frames unless a test restarts it.
class PropsTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        InstallWindowContents(kWinProps);
        OpenWin(kWinProps);
        // Set after OpenWin, so this is the rect the following frames lay out; the closing frame
        // places the page before any click.
        windowTable.wins[kWinProps].rect = kTall;
        lab.running = false;
        Frame();
    }
    // The frame run after the click is where the widgets see it, so state read after this call
    // already shows the widget's effect.
    static void ClickFrame(int32_t x, int32_t y) {
        Click(x, y);
        Frame();
    }
    static void ShowTab(int32_t tab) {
        SelectPropTab(tab);
        Frame();
    }
    // Rebuilds the tab strip: tabs start 8 px inside the window's left, each as wide as its name
    // plus 20, on the band 29 to 50 below the top; tab 1 thus starts at 128 plus the width of the
    // first name.
    static Rect TabAt(int32_t tab) {
        int32_t l = kTall.l + 8;
        for (int32_t i = 0; i < tab; ++i) l += TextWidth(tabNames[i], fonts.fN) + 20;
        return {l, kTall.t + 29, l + TextWidth(tabNames[tab], fonts.fN) + 20, kTall.t + 50};
    }
};

struct SliderCase {
    const char* what;
    int32_t tab;
    int32_t rowY;  // the slider's top, from the first control
    bool indented;
    // Window x of the click; left of the track or past its end it gives the slider's bottom or
    // top, as the trail and softening cases show.
    int32_t mx;
    double* value;
    double expected;
};

// Full-width u = (mx - 231) / 193: softening at 429 gives 198 / 193 > 1, so its top of 30; the
// charge case clicks at 327 because 193 / 2 is 96 in integers, so the expected charge is -12 + 24
// · 96 / 193 ≈ -0.06, not 0.
TEST_F(PropsTest, AClickOnASliderSetsTheValueUnderTheMouse) {
    const SliderCase cases[] = {
        {"G at the track's left end", 0, 17, true, kIndentU0, &world.G, 100},
        {"G at the right end", 0, 17, true, kIndentU0 + kIndentSpan, &world.G, 20000},
        {"G part-way, logarithmic", 0, 17, true, 300, &world.G, LogAt(100, 20000, 55.0 / kIndentSpan)},
        {"g part-way, linear", 0, 59, true, 300, &world.g, 2000 * 55.0 / kIndentSpan},
        {"c part-way, logarithmic", 0, 143, true, 400, &world.c, LogAt(200, 3000, 155.0 / kIndentSpan)},
        {"restitution, full width", 0, 254, false, 250, &world.restitution, 19.0 / kFullSpan},
        {"time speed, logarithmic", 1, 105, false, 327, &world.timeScale, LogAt(0.05, 10, 96.0 / kFullSpan)},
        {"softening beyond the track's end", 1, 130, false, 429, &world.softening, 30},
        {"trail length before the track", 2, 123, true, 241, &lab.show.trailLen, 10},
        {"lens force", 2, 59, true, 350, &lab.show.lensForce, LogAt(0.1, 3, 105.0 / kIndentSpan)},
        {"template mass", 3, 224, false, 300, &creation.tm.m, LogAt(0.01, 20000, 69.0 / kFullSpan)},
        {"template charge", 3, 299, false, 231 + 193 / 2, &creation.tm.q, -12 + 24 * double(193 / 2) / kFullSpan},
    };
    // Cases share one fixture, so a click may land on a page earlier cases already changed; each
    // case checks only its own field.
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShowTab(c.tab);
        ClickFrame(c.mx, kY0 + c.rowY + 10);
        // Relative tolerance plus a tiny absolute one, so values near zero still compare.
        EXPECT_NEAR(*c.value, c.expected, 1e-9 * std::abs(c.expected) + 1e-12);
    }
}

struct RestartCase {
    const char* what;
    int32_t tab;
    int32_t x, y;
    bool restarts;
};

// The frame samples the energy before the windows draw, so an edit made in one
// frame is seen by the sampling of the next.
TEST_F(PropsTest, LawAndConstantEditsStartANewRunButTheTimeSpeedAndTheIntegratorDoNot) {
    const RestartCase cases[] = {
        // clang-format off
        {"time speed", 1, 400, kY0 + 115, false},
        {"softening", 1, 400, kY0 + 140, true},
        {"integrator", 1, kX0 + 3, kY0 + 23, false},
        {"gravity switch", 0, kX0 + 3, kY0 + 3, true},
        {"constant G", 0, 400, kY0 + 27, true},
        {"collision mode", 0, 112 + 140 + 3, kY0 + 235, true},
        // clang-format on
        {"grid switch", 2, kX0 + 3, kY0 + 3, false},
    };
    // A heavy body and a light one moving across its pull, with the laboratory running, so time
    // and energy change from frame to frame.
    AddBody(-100, 0, 500);
    AddBody(100, 0, 5).vy = 50;
    lab.running = true;
    // Cases run in order on one simulation: each edit stays in place for the cases after it.
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShowTab(c.tab);
        // Five running frames let the current run gather samples, so a restart shows as the curve
        // falling back to one.
        for (int i = 0; i < 5; ++i) Frame();
        const double t0 = energyRun.curve.t0;
        const double e0 = lab.stats.e0;
        ClickFrame(c.x, c.y);
        // Without this frame a restart would not yet show in t0 or in the curve's samples.
        Frame();
        // A new run holds one sample and takes the present energy as its reference; otherwise
        // start and reference stay as they were.
        if (c.restarts) {
            EXPECT_NE(energyRun.curve.t0, t0);
            EXPECT_EQ(energyRun.curve.recent.size(), 1u);
            EXPECT_EQ(lab.stats.e0, lab.stats.e);
        } else {
            EXPECT_EQ(energyRun.curve.t0, t0);
            EXPECT_EQ(lab.stats.e0, e0);
        }
    }
}

TEST_F(PropsTest, TheDensitySliderMovesTheMassAndStopsAt20000) {
    ShowTab(3);
    // Hand-set size, so the density slider has to act on the mass, the radius being held at 120.
    creation.tm.autoSize = false;
    creation.tm.r = 120;
    // u = (429 - 231) / 193 > 1 asks for the top density; the mass stops at kTmMassMax, so the
    // density reached stays under 100.
    ClickFrame(429, kY0 + 284);  // density slider past its top: 100
    EXPECT_EQ(creation.tm.m, kTmMassMax);
    EXPECT_EQ(creation.tm.r, 120) << "the radius stays, the mass follows";
    EXPECT_FALSE(creation.tm.autoSize);
    EXPECT_LT(GameDensity(creation.tm.m, creation.tm.r), 100)
        << "the density shown next frame is below the slider's top";

    creation.tm.r = 10;
    ClickFrame(kFullU0, kY0 + 284);  // density 0.01
    EXPECT_NEAR(GameDensity(creation.tm.m, creation.tm.r), 0.01, 1e-12);
}

TEST_F(PropsTest, TheTemplateRadiusFollowsTheMassOnlyWithAutomaticSize) {
    ShowTab(3);
    // Mass at its lowest, 0.01: 2 · cbrt(0.01) ≈ 0.43 is raised to the template's floor of 1.
    ClickFrame(kFullU0, kY0 + 234);  // mass 0.01
    EXPECT_DOUBLE_EQ(creation.tm.m, 0.01);
    EXPECT_EQ(creation.tm.r, 1) << "the template's floor is 1, not the body's 1.5";
    // Past the track's end the mass is 20000 and the radius 2 · cbrt(20000) ≈ 54.3, so the floor
    // acts only on small masses.
    ClickFrame(429, kY0 + 234);
    EXPECT_NEAR(creation.tm.r, 2 * std::cbrt(20000.0), 1e-9);

    ClickFrame(kFullU0, kY0 + 259);  // radius slider: 0.5, set by hand
    EXPECT_DOUBLE_EQ(creation.tm.r, 0.5);
    EXPECT_FALSE(creation.tm.autoSize);
    ClickFrame(300, kY0 + 234);
    EXPECT_DOUBLE_EQ(creation.tm.r, 0.5) << "a hand-set radius stays when the mass moves";

    // Turning automatic size back on sizes the template from its present mass at once, with no
    // further mass edit.
    ClickFrame(kX0 + 3, kY0 + 375);  // "Taille automatique" back on
    EXPECT_TRUE(creation.tm.autoSize);
    EXPECT_NEAR(creation.tm.r, 2 * std::cbrt(creation.tm.m), 1e-9);
}

TEST_F(PropsTest, ChangingTabDropsTheFocusAndScrollsToTheTop) {
    // 280 px tall, same left and top as kTall, so TabAt still finds the tabs while the page
    // scrolls.
    windowTable.wins[kWinProps].rect = {100, 20, 500, 300};  // the "Corps" page needs a scroll bar here
    ShowTab(3);
    Frame();
    ClickFrame(112 + 114 + 10, kY0 + 202);  // the name box, partly in view
    ASSERT_NE(ui.textFocus, -1);
    MoveTo(200, 200);
    // A wheel turn down over the window moves the page to 60, which the tab change must bring back
    // to 0.
    in.wheel = -240;
    Frame();
    ASSERT_EQ(propsWindow.propScroll.pos, 60);

    const Rect lois = TabAt(0);
    ClickFrame((lois.l + lois.r) / 2, lois.t + 5);
    EXPECT_EQ(propsWindow.propTab, 0);
    EXPECT_EQ(ui.textFocus, -1);
    EXPECT_EQ(propsWindow.propScroll.pos, 0);
    EXPECT_EQ(ColourAt(lois.l + 5, kTall.t + 27), kWhite) << "the new tab is drawn selected in the same frame";
}

TEST_F(PropsTest, QuickPicksLoadTheCatalogueAndSwitchAwayFromToolsThatCannotPlace) {
    // Tools 0 and 3 are switched to tool 1 by a quick pick; tools 1 and 2 are kept.
    const int32_t toolsBefore[] = {0, 1, 2, 3};
    const int32_t toolsAfter[] = {1, 1, 2, 1};
    ShowTab(3);
    for (int i = 0; i < 4; ++i) {
        lab.tool = toolsBefore[i];
        // Row 17 is the first quick-pick row and rows are 23 px apart, so 17 + 23 + 5 is 5 px into
        // the second.
        ClickFrame(kX0 + 200, kY0 + 17 + 23 + 5);  // entry 3: second row, right column
        EXPECT_EQ(creation.tm.catalog, 3);
        EXPECT_STREQ(creation.tm.name, objs[3].name);
        EXPECT_EQ(lab.tool, toolsAfter[i]) << "tool " << toolsBefore[i];
    }
}

TEST_F(PropsTest, ColourSwatchesSetTheTemplateColour) {
    ShowTab(3);
    // Swatches are 20 px wide from x 196, so x 281 is in swatch 4; x 182 lies left of them and
    // sets the colour to -1.
    ClickFrame(112 + 84 + 20 * 4 + 5, kY0 + 335);
    EXPECT_EQ(creation.tm.color, kSwatches[4]);
    ClickFrame(112 + 70, kY0 + 335);
    EXPECT_EQ(creation.tm.color, -1);
}

struct ApplyCase {
    const char* what;
    bool autoSize;
    double expectedR;
    bool manualSize;
};

TEST_F(PropsTest, ApplyTurnsABlackHoleIntoTheTemplatesBody) {
    // Automatic size gives 2 · cbrt(30) ≈ 6.21; hand-set size keeps the template's 7 and marks the
    // body manualSize.
    const ApplyCase cases[] = {
        {"automatic size: the radius of the mass", true, 2 * std::cbrt(30.0), false},
        {"hand-set size: the template's radius", false, 7, true},
    };
    ShowTab(3);
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a single body, so world.bodies[0] is the black hole being edited.
        world.bodies.clear();
        Body& hole = AddBody(0, 0, 4000);
        hole.blackHole = true;
        ApplyRadiusRule(hole);
        lab.selId = hole.id;
        creation.tm.m = 30;
        creation.tm.r = 7;
        creation.tm.autoSize = c.autoSize;
        Frame();
        // kX0 + 20 on the bottom row is the apply button; kX0 + 200 on the same row is copy.
        ClickFrame(kX0 + 20, kY0 + 425);
        const Body& b = world.bodies[0];
        EXPECT_FALSE(b.blackHole);
        EXPECT_EQ(b.m, 30);
        EXPECT_NEAR(b.r, c.expectedR, 1e-9);
        EXPECT_EQ(b.manualSize, c.manualSize);
        EXPECT_EQ(lab.stats.refCount, -1) << "a body edited by hand restarts the drift";
    }
}

TEST_F(PropsTest, CopyTakesTheSelectedBodyIntoTheTemplate) {
    Body& b = AddBody(0, 0, 77);
    b.q = -3;
    b.fixed = true;
    b.manualSize = true;
    b.r = 12;
    b.color = kSwatches[2];
    b.style = 2;
    SetBodyName(b, L"Copié");
    lab.selId = b.id;
    // Loads catalogue entry 0 first, so the copy must replace what the pick set: the catalogue
    // link ends at -1.
    PickObj(0);
    ShowTab(3);
    ClickFrame(kX0 + 200, kY0 + 425);
    EXPECT_EQ(creation.tm.m, 77);
    EXPECT_EQ(creation.tm.q, -3);
    EXPECT_TRUE(creation.tm.fixed);
    EXPECT_FALSE(creation.tm.blackHole);
    EXPECT_EQ(creation.tm.r, 12);
    EXPECT_FALSE(creation.tm.autoSize);
    EXPECT_EQ(creation.tm.color, kSwatches[2]);
    EXPECT_EQ(creation.tm.style, 2);
    EXPECT_STREQ(creation.tm.name, L"Copié");
    EXPECT_EQ(creation.tm.catalog, -1);
}

TEST_F(PropsTest, WithoutASelectionTheBottomButtonsDoNothing) {
    Body& b = AddBody(0, 0, 50);
    const Body before = b;
    lab.selId = 0;
    creation.tm.m = 999;
    ShowTab(3);
    ClickFrame(kX0 + 20, kY0 + 425);
    ClickFrame(kX0 + 200, kY0 + 425);
    EXPECT_EQ(world.bodies[0].m, before.m);
    EXPECT_EQ(creation.tm.m, 999);
    EXPECT_FALSE(ApplyTemplateToSelection());
    EXPECT_FALSE(CopySelectionToTemplate());
    // Disabled buttons carry an embossed label: some white text inside the button face.
    bool white = false;
    // Scans the apply button's face, x 121 to 287 and y 497 to 514, for any white pixel.
    for (int32_t x = kX0 + 3; x < kX0 + 170; ++x)
        for (int32_t y = kY0 + 419; y < kY0 + 437; ++y) white = white || ColourAt(x, y) == kWhite;
    EXPECT_TRUE(white);
}

TEST_F(PropsTest, TheAutoPauseSwitchIsOnTheBodyTab) {
    ShowTab(3);
    ASSERT_TRUE(lab.autoPause);
    ClickFrame(kX0 + 3, kY0 + 393);
    EXPECT_FALSE(lab.autoPause);
}

}  // namespace
