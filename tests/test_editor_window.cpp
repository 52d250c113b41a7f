// The body-properties window through whole frames: it follows the pause and
// the selection, and its rows, typed into or clicked, act on the selected body.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/window_contents.h"
#include "test_bodies.h"
#include "test_desktop_fixture.h"
#include "tools/editor_rules.h"
#include "tools/editor_window.h"

namespace {

// A window tall enough to show every row without a scroll bar. Its content
// starts at (104, 43); y0 = 51 and, for an ordinary body, yC = 172.
constexpr Rect kTall{100, 20, 500, 580};
// Each row constant is the top of its number box inside kTall; clicks and TypeInto add a few
// pixels to land inside the box.
constexpr int32_t kFieldX = 216;  // number boxes' left
constexpr int32_t kMassY = 97, kRadiusY = 122, kDensityY = 147, kChargeY = 172;
constexpr int32_t kPositionY = 197, kVelocityY = 222;
// These positions assume an ordinary body: a black hole drops the density row and lifts the rows
// below it by 25 px.
constexpr int32_t kSwatchY = 267, kFlagsY = 294, kAutoSizeY = 312, kButtonsY = 338;
constexpr int32_t kCheckX = 112, kFixedCheckX = 300;
constexpr int32_t kOrbitX = 150, kDeleteX = 280, kCloseX = 400;  // inside the three buttons

class EditorTest : public DesktopTest {
protected:
    // The editor only shows while paused, so each test starts paused, with the window installed
    // and tall enough to need no scrolling.
    void SetUp() override {
        DesktopTest::SetUp();
        InstallWindowContents(kWinBody);
        windowTable.wins[kWinBody].rect = kTall;
        lab.running = false;
    }
    // Tests that use this keep exactly one body in the world.
    static Body& Only() { return world.bodies.front(); }
    static bool EditorOpen() { return windowTable.wins[kWinBody].open; }
    static void ClickFrame(int32_t x, int32_t y) {
        Click(x, y);
        Frame();
    }
    // Focuses the field, wipes its text and types a new one; the value applies in the typing frame.
    static void TypeInto(int32_t x, int32_t y, const std::wstring& text) {
        ClickFrame(x + 5, y + 10);
        // kNumBoxLen backspaces empty whatever the box held before the new text is typed.
        in.chars = std::wstring(kNumBoxLen, L'\b') + text;
        Frame();
    }
    // Selects a body while paused; the editor opens in the same frame.
    static void SelectAndShow(int32_t id) {
        // No click is needed: the frame sees the new selection and opens the window.
        lab.selId = id;
        Frame();
    }
};

TEST_F(EditorTest, FollowsThePauseAndTheSelection) {
    const int32_t a = AddBody(0, 0, 10).id;
    const int32_t b = AddBody(100, 0, 10).id;
    Frame();
    EXPECT_FALSE(EditorOpen()) << "paused with nothing selected";

    SelectAndShow(a);
    EXPECT_TRUE(EditorOpen());
    EXPECT_TRUE(TopIs(kWinBody));
    EXPECT_EQ(windowTable.focusWin, kWinBody);

    lab.running = true;
    Frame();
    EXPECT_FALSE(EditorOpen()) << "Lecture closes it";
    EXPECT_NE(windowTable.focusWin, kWinBody) << "the focus moves on to a visible window";
    EXPECT_FALSE(editorWindow.edClosed) << "closing for the run is not a dismissal";

    lab.running = false;
    Frame();
    EXPECT_TRUE(EditorOpen()) << "pausing with a body selected reopens it";

    lab.selId = 9999;
    Frame();
    EXPECT_FALSE(EditorOpen()) << "a selection that names no body";
    SelectAndShow(b);
    EXPECT_TRUE(EditorOpen());
}

TEST_F(EditorTest, ADismissedWindowStaysShutUntilTheSelectionChangesOrTimePausesAgain) {
    const int32_t a = AddBody(0, 0, 10).id;
    const int32_t b = AddBody(100, 0, 10).id;
    SelectAndShow(a);

    ClickFrame(kCloseX, kButtonsY + 10);  // "Fermer"
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(editorWindow.edClosed);
    // Several frames check that the dismissal holds beyond a single frame.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(EditorOpen()) << "same body, still paused";

    SelectAndShow(b);
    EXPECT_TRUE(EditorOpen()) << "another body reopens it";
    EXPECT_FALSE(editorWindow.edClosed);

    // Both ways of closing set edClosed; here only a run followed by a pause clears it.
    const Rect close = CloseBtnRect(windowTable.wins[kWinBody].rect);
    ClickFrame(close.l + 4, close.t + 4);  // the title bar's close box
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(editorWindow.edClosed);
    lab.running = true;
    Frame();
    lab.running = false;
    Frame();
    EXPECT_TRUE(EditorOpen()) << "a new pause reopens it";
}

TEST_F(EditorTest, ANewSelectionRestoresAMinimisedWindowAndDropsTheTextFocus) {
    const int32_t a = AddBody(0, 0, 10).id;
    const int32_t b = AddBody(100, 0, 10).id;
    SelectAndShow(a);
    ClickFrame(kFieldX + 5, kMassY + 10);
    EXPECT_GE(ui.textFocus, 0);
    // The window is minimised while its mass box still holds the text focus.
    windowTable.wins[kWinBody].minimized = true;
    MinWin(kWinBody);
    SelectAndShow(b);
    EXPECT_FALSE(windowTable.wins[kWinBody].minimized);
    EXPECT_EQ(ui.textFocus, -1);
}

struct TypedCase {
    const char* what;
    int32_t y;
    const wchar_t* text;
    // A pointer to member lets one loop check whichever Body field the row writes.
    double Body::*field;
    double stored;
};

TEST_F(EditorTest, TypedNumbersAreClampedAndStoredInTheBody) {
    // Mass, radius and charge are clamped to their ranges; position and velocity are stored as
    // typed.
    const TypedCase cases[] = {
        {"mass 0", kMassY, L"0", &Body::m, 0.001},
        {"mass too large", kMassY, L"5e6", &Body::m, 1e6},
        {"radius 5000", kRadiusY, L"5000", &Body::r, 1000},
        {"charge", kChargeY, L"-2500", &Body::q, -1000},
        {"x as typed", kPositionY, L"-12.5", &Body::x, -12.5},
        {"vx as typed", kVelocityY, L"40", &Body::vx, 40},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh single body, so Only() reads the one just edited and
        // earlier cases leave no trace.
        world.bodies.clear();
        SelectAndShow(AddBody(0, 0, 8).id);
        TypeInto(kFieldX, c.y, c.text);
        EXPECT_EQ(Only().*c.field, c.stored);
    }
}

TEST_F(EditorTest, MassAndRadiusRowsKeepTheRadiusRule) {
    SelectAndShow(AddBody(0, 0, 8).id);
    // The added body's size is automatic, so 2·∛1000 = 20.
    TypeInto(kFieldX, kMassY, L"1000");
    EXPECT_DOUBLE_EQ(Only().r, 20) << "an automatic size follows the mass";
    TypeInto(kFieldX, kRadiusY, L"5000");
    EXPECT_EQ(Only().r, 1000);
    EXPECT_TRUE(Only().manualSize) << "a typed radius switches automatic size off";
    // Mass 8 would give an automatic radius of 4, but the radius of 1000 set by hand stays.
    TypeInto(kFieldX, kMassY, L"8");
    EXPECT_EQ(Only().r, 1000) << "a size set by hand stays";

    ClickFrame(kCheckX + 3, kAutoSizeY + 3);  // "Taille automatique"
    EXPECT_FALSE(Only().manualSize);
    EXPECT_DOUBLE_EQ(Only().r, 4) << "2·∛8";
}

TEST_F(EditorTest, DensityMovesTheMassOfTheRadiusJustTyped) {
    SelectAndShow(AddBody(0, 0, 8).id);
    // Typing the radius first makes the size manual, so the density edit moves the mass:
    // 11.28·m/10³ = 11.28 gives m = 1000.
    TypeInto(kFieldX, kRadiusY, L"10");
    TypeInto(kFieldX, kDensityY, L"11.28");
    EXPECT_NEAR(Only().m, 1000, 0.01) << "ρ = 11.28·m/r³";
    EXPECT_EQ(Only().r, 10);
    EXPECT_TRUE(Only().manualSize);
}

TEST_F(EditorTest, CheckBoxesSwitchTheKindAnchorTheBodyAndDropTheDensityRow) {
    // Mass 1 puts the horizon below 5, and unticking gives 2·∛1 = 2, above the floor of 1.5.
    Body& body = AddBody(0, 0, 1);
    body.vx = 30;
    body.vy = -4;
    SelectAndShow(body.id);

    ClickFrame(kCheckX + 3, kFlagsY + 3);  // "Trou noir"
    EXPECT_TRUE(Only().blackHole);
    EXPECT_EQ(Only().r, std::max(2 * world.G / (world.c * world.c), 5.0));

    // Without the density row the lower rows move up by 25 px.
    ClickFrame(kCheckX + 3, kFlagsY - 25 + 3);
    EXPECT_FALSE(Only().blackHole);
    EXPECT_DOUBLE_EQ(Only().r, 2) << "max(2·∛1, 1.5)";

    // Anchoring zeroes both velocity components set above.
    ClickFrame(kFixedCheckX + 3, kFlagsY + 3);  // "Corps ancré (fixe)"
    EXPECT_TRUE(Only().fixed);
    EXPECT_EQ(Only().vx, 0);
    EXPECT_EQ(Only().vy, 0);
}

TEST_F(EditorTest, PhysicsEditsRestartTheEnergyReferenceButColourAndNameDoNot) {
    SelectAndShow(AddBody(0, 0, 8).id);
    Frame();
    // One body with a valid energy reference; -1 below marks the reference as dropped.
    ASSERT_EQ(lab.stats.refCount, 1);

    // Swatches sit 20 px apart from x = 190, so 190 + 20·3 lands in the fourth.
    ClickFrame(190 + 20 * 3 + 5, kSwatchY + 5);  // the fourth palette swatch
    EXPECT_EQ(Only().color, kSwatches[3]);
    ClickFrame(175, kSwatchY + 5);  // "A"
    EXPECT_EQ(Only().color, -1);
    TypeInto(kFieldX, 71, L"Io");  // the name box
    EXPECT_EQ(std::wstring(Only().name), L"Io");
    EXPECT_EQ(lab.stats.refCount, 1) << "looks and names leave the drift running";

    // A charge edit changes the physics and drops the reference.
    TypeInto(kFieldX, kChargeY, L"3");
    EXPECT_EQ(lab.stats.refCount, -1);
    // The frame between lets a new reference be taken, so the -1 after the click comes from
    // anchoring.
    Frame();
    ClickFrame(kFixedCheckX + 3, kFlagsY + 3);
    EXPECT_EQ(lab.stats.refCount, -1);
}

TEST_F(EditorTest, CircularOrbitAndDeleteButtons) {
    AddBody(0, 0, 5000);
    Body& moon = AddBody(200, 0, 1);
    const int32_t moonId = moon.id;
    SelectAndShow(moonId);

    ClickFrame(kOrbitX, kButtonsY + 10);
    const Body& m = world.bodies.back();
    // The speed of a circular orbit is √(G·5000/200), checked within 1.0.
    EXPECT_NEAR(std::hypot(m.vx, m.vy), std::sqrt(world.G * 5000 / 200), 1.0);
    EXPECT_EQ(lab.stats.refCount, -1);

    ClickFrame(kDeleteX, kButtonsY + 10);
    EXPECT_EQ(world.bodies.size(), 1u);
    // Deleting clears the selection, so the next frame closes the editor.
    EXPECT_EQ(lab.selId, 0);
    Frame();
    EXPECT_FALSE(EditorOpen());
}

TEST_F(EditorTest, ContentScrollsInAShortWindow) {
    SelectAndShow(AddBody(0, 0, 8).id);
    // At 200 px tall the window cannot show every row, so its content scrolls.
    windowTable.wins[kWinBody].rect = {100, 20, 500, 220};
    Frame();
    Frame();
    EXPECT_EQ(editorWindow.edScroll.content, 8 + 121 + 214) << "measured from the end of the hint";
    // The mouse at (300, 120) is over the content; a wheel value of -120 scrolls down by 30 px.
    in.mx = 300;
    in.my = 120;
    in.wheel = -120;
    Frame();
    EXPECT_EQ(editorWindow.edScroll.pos, 30);
}

}  // namespace
