// The viewport's mouse: launching with the slingshot, picking, dragging and
// throwing, erasing, panning and zooming, and the catalogue placement.
#include <cmath>
#include <cwchar>

#include "lab/viewport_input.h"
#include "physics/orbit.h"
#include "physics/reset.h"
#include "test_viewport_fixture.h"

namespace {

// Adds gesture helpers to the viewport fixture. Each helper step ends with its own Draw, so a
// press, a move and a release each land in a separate frame, just as the viewport would see them
// from a real mouse.
class ViewportInput : public ViewportTest {
protected:
    // A left drag from one point to another over three frames: press, move, release.
    void LeftDrag(double x0, double y0, double x1, double y1) {
        // The mouse is moved before the button goes down in every comma chain, so the press frame
        // sees the gesture start at the start point.
        MoveTo(x0, y0), Press(), Draw();
        MoveTo(x1, y1), Draw();
        Release(), Draw();
    }
    // The int32_t cast truncates toward zero; the callers pass whole pixel values such as kCx +
    // 100, so nothing is lost here.
    static void MoveTo(double x, double y) { Move(int32_t(x), int32_t(y)); }
    // The length of the velocity vector: a body moving at (3, 4) has speed 5.
    static double Speed(const Body& b) { return std::hypot(b.vx, b.vy); }
};

// --- launching ---

TEST_F(ViewportInput, SlingshotLaunchesAwayFromTheMouseAtTwiceTheStretch) {
    // With the camera at the origin and zoom 1, the press at the view centre is world (0, 0).
    // Dragging 100 px right gives vx -200: opposite the mouse, at twice the stretch.
    LeftDrag(kCx, kCy, kCx + 100, kCy);
    ASSERT_EQ(world.bodies.size(), 1u);
    const Body& b = world.bodies[0];
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.vx, -200);
    EXPECT_EQ(b.vy, 0);
    EXPECT_EQ(lab.selId, b.id);
    EXPECT_FALSE(lab.running) << "automatic pause after a creation";
    EXPECT_EQ(snapHistory.hist.size(), 1u) << "one snapshot before the creation";
    EXPECT_EQ(creation.act.mode, kGestureNone);

    // At zoom 2 a 100 px upward stretch is 50 world units, so the launch is 100 downward. With
    // autoPause off, a creation leaves the running simulation running.
    lab.cam.zoom = 2;
    lab.autoPause = false;
    lab.running = true;
    LeftDrag(kCx - 200, kCy, kCx - 200, kCy - 100);
    ASSERT_EQ(world.bodies.size(), 2u);
    EXPECT_DOUBLE_EQ(world.bodies[1].vy, 100) << "50 world units at zoom 2";
    EXPECT_TRUE(lab.running);
}

TEST_F(ViewportInput, AFullWorldTakesNoMoreBodiesAndSaysWhy) {
    // Fills the world up to kMaxBodies, each with its own id and far off screen at x 1e6, so the
    // press at the centre hits no body and asks for a new one.
    world.bodies.resize(kMaxBodies);
    for (int32_t i = 0; i < kMaxBodies; ++i) world.bodies[size_t(i)].id = i + 1, world.bodies[size_t(i)].x = 1e6;
    // Both creating tools must refuse the new body: the count stays at the limit, the HUD shows
    // the limit text with a running timer, and the gesture ends.
    for (int32_t t : {kToolBody, kToolBlackHole}) {
        lab.tool = t;
        LeftDrag(kCx, kCy, kCx + 100, kCy);
        EXPECT_EQ(world.bodies.size(), size_t(kMaxBodies));
        EXPECT_EQ(lab.hudMsg, BodyLimitText());
        EXPECT_GT(lab.hudT, 0);
        EXPECT_EQ(creation.act.mode, kGestureNone);
    }
}

TEST_F(ViewportInput, ShortDragsAreClicks) {
    // A fixed mass of 1000 at x -300 gives CircularOrbit something to orbit from the origin. The
    // expected orbit velocity is computed once here, with gravity on.
    Add(-300, 0, 2, 1000).fixed = true;  // an attractor far to the left
    double orbitVx = 0, orbitVy = 0;
    world.gravity = true;
    ASSERT_TRUE(CircularOrbit(0, 0, 0, orbitVx, orbitVy));
    // A drag of 5 px or less counts as a click. At 6 px it launches at twice the stretch, opposite
    // the mouse: 6 px right gives vx -12.
    struct Case {
        const char* what;
        int32_t drag;
        bool autoOrbit, fixed, gravity;
        double vx, vy;
    } cases[] = {
        {"5 px is a click: at rest", 5, false, false, true, 0, 0},
        {"6 px launches", 6, false, false, true, -12, 0},
        {"a click with automatic orbit", 5, true, false, true, orbitVx, orbitVy},
        {"an anchored template stays at rest", 5, true, true, true, 0, 0},
        {"no orbit without gravity", 5, true, false, false, 0, 0},
        {"a real launch ignores the orbit", 6, true, false, true, -12, 0},
    };
    for (const Case& c : cases) {
        // Shrinking to one body drops the previous case's new body but keeps the attractor at
        // index 0, so the body under test is always at index 1.
        world.bodies.resize(1);
        creation.tm.autoOrbit = c.autoOrbit, creation.tm.fixed = c.fixed, world.gravity = c.gravity;
        LeftDrag(kCx, kCy, kCx + c.drag, kCy);
        ASSERT_EQ(world.bodies.size(), 2u) << c.what;
        EXPECT_DOUBLE_EQ(world.bodies[1].vx, c.vx) << c.what;
        EXPECT_DOUBLE_EQ(world.bodies[1].vy, c.vy) << c.what;
    }
}

TEST_F(ViewportInput, BlackHoleToolMakesAHeavyNamedBlackHole) {
    lab.tool = kToolBlackHole;
    // A zero-length drag places a body at rest at the centre. The default template with this tool
    // gives mass 4000 and a radius of 2GM/c² with a floor of 5.
    LeftDrag(kCx, kCy, kCx, kCy);
    ASSERT_EQ(world.bodies.size(), 1u);
    const Body& b = world.bodies[0];
    EXPECT_EQ(b.m, 4000);
    EXPECT_TRUE(b.blackHole);
    EXPECT_STREQ(b.name, L"Trou noir");
    EXPECT_DOUBLE_EQ(b.r, std::max(5.0, 2 * world.G * 4000 / (world.c * world.c)));
    EXPECT_FALSE(b.manualSize);

    // A template that is itself a black hole keeps its own name and mass.
    std::wcscpy(creation.tm.name, L"Sagittaire");
    creation.tm.blackHole = true;
    creation.tm.m = 8000;
    LeftDrag(kCx + 200, kCy, kCx + 200, kCy);
    EXPECT_STREQ(world.bodies[1].name, L"Sagittaire") << "a named template keeps its name";
    EXPECT_EQ(world.bodies[1].m, 8000) << "a black-hole template keeps its mass";
}

TEST_F(ViewportInput, TemplateGivesItsPropertiesAndSize) {
    // With automatic size off, the template's hand-set radius of 50 is used. The first body gets
    // id 1, and nextId moves on to 2.
    creation.tm.autoSize = false, creation.tm.r = 50, creation.tm.q = -3, creation.tm.color = Rgb(1, 2, 3),
    creation.tm.style = 2, creation.tm.m = 70;
    LeftDrag(kCx - 200, kCy, kCx - 200, kCy);
    const Body& b = world.bodies[0];
    EXPECT_EQ(b.r, 50);
    EXPECT_TRUE(b.manualSize);
    EXPECT_EQ(b.q, -3);
    EXPECT_EQ(b.color, int32_t(Rgb(1, 2, 3)));
    EXPECT_EQ(b.style, 2);
    EXPECT_EQ(b.m, 70);
    EXPECT_EQ(b.id, 1);
    EXPECT_EQ(world.nextId, 2);

    // The same template under the black-hole tool gives radius 25 instead of the hand-set 50, with
    // manualSize cleared.
    lab.tool = kToolBlackHole;
    LeftDrag(kCx + 200, kCy, kCx + 200, kCy);
    EXPECT_DOUBLE_EQ(world.bodies[1].r, 25) << "a black hole ignores the size set by hand";
    EXPECT_FALSE(world.bodies[1].manualSize);
}

TEST_F(ViewportInput, ReleaseOutsideTheWindowStillLaunches) {
    // (750, 580) lies past kView's right and bottom edges, and those frames are drawn unhovered.
    // The release still completes the launch, so the gesture is followed outside the window.
    MoveTo(kCx, kCy), Press(), Draw();
    MoveTo(750, 580), Draw(false);
    Release(), Draw(false);
    ASSERT_EQ(world.bodies.size(), 1u);
    EXPECT_GT(Speed(world.bodies[0]), 0);
}

TEST_F(ViewportInput, LaunchPointIsFixedInTheWorldWhileZooming) {
    // The press is 50 px right of the centre at zoom 1, which is world x 50. A wheel zoom while
    // holding still places the body at x 50, so the launch point stays where it was in the world
    // at the press.
    MoveTo(kCx + 50, kCy), Press(), Draw();
    in.wheel = 120 * 3, Draw();
    Release(), Draw();
    EXPECT_DOUBLE_EQ(world.bodies[0].x, 50);
}

TEST_F(ViewportInput, PlacingACatalogueObjectSwitchesToSelection) {
    // After one placement, armed clears and the tool becomes kToolSelect rather than the stored
    // prevTool (eraser here).
    lab.armed = true, lab.prevTool = kToolEraser, lab.tool = kToolBody;
    LeftDrag(kCx, kCy, kCx, kCy);
    EXPECT_FALSE(lab.armed);
    EXPECT_EQ(lab.tool, kToolSelect);
    EXPECT_EQ(world.bodies.size(), 1u);
}

// --- picking ---

TEST_F(ViewportInput, PickRadiiDependOnTheToolAndTheBodysSize) {
    // The distance is in screen pixels: the body sits distance/zoom world units left of the
    // cursor. Case by case, a radius-1 body at zoom 1 is picked under 8 px by select and eraser
    // and under 6 px by the body tool. A radius-40 body at zoom 0.5 (20 px on screen) is picked
    // under 24 px by select and eraser and under 20 px by the black-hole tool.
    struct Case {
        double r, zoom;
        int32_t tool;
        double distance;
        bool picked;
    } cases[] = {
        {1, 1, kToolSelect, 7.9, true},        {1, 1, kToolSelect, 8, false},        {1, 1, kToolEraser, 7.9, true},
        {1, 1, kToolEraser, 8, false},         {1, 1, kToolBody, 5.9, true},         {1, 1, kToolBody, 6, false},
        {40, 0.5, kToolSelect, 23.9, true},    {40, 0.5, kToolSelect, 24, false},    {40, 0.5, kToolEraser, 23.9, true},
        {40, 0.5, kToolBlackHole, 19.9, true}, {40, 0.5, kToolBlackHole, 20, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a reset world. Gravity is switched off again, as in the fixture's
        // SetUp.
        ResetPhysics();
        world.gravity = false;
        lab.selId = 0;
        lab.cam.zoom = c.zoom;
        lab.tool = c.tool;
        const int32_t id = Add(-c.distance / c.zoom, 0, c.r).id;
        MoveTo(kCx, kCy), Press(), Draw();
        Release(), Draw();
        // For the eraser a pick shows as the body's deletion; for the other tools it shows as the
        // selection.
        const bool picked = c.tool == kToolEraser ? world.bodies.empty() : lab.selId == id;
        EXPECT_EQ(picked, c.picked) << "r " << c.r << " zoom " << c.zoom << " tool " << c.tool << " at " << c.distance;
        // A creating tool picks a body it lands on instead of creating one; a miss leaves a second
        // body.
        if (c.tool == kToolBody || c.tool == kToolBlackHole) {
            EXPECT_EQ(world.bodies.size(), c.picked ? 1u : 2u) << "a click off the body creates one";
        }
    }
}

// The cursor is at world (0, 0), so the distances are 5, 3 and 3. The tie at 3 goes to the earlier
// body in the list. Only the press frame is drawn, so the selection is made on the press.
TEST_F(ViewportInput, NearestBodyWinsAndTiesGoToTheFirst) {
    lab.tool = kToolSelect;
    Add(-5, 0);
    const int32_t nearer = Add(3, 0).id;
    Add(-3, 0);
    MoveTo(kCx, kCy), Press(), Draw();
    EXPECT_EQ(lab.selId, nearer);
}

TEST_F(ViewportInput, SelectionClickOnEmptySpaceDeselects) {
    lab.tool = kToolSelect;
    lab.selId = Add(100, 100).id;
    LeftDrag(kCx, kCy, kCx, kCy);
    EXPECT_EQ(lab.selId, 0);
}

// The first click erases the body at the origin and leaves the selected one. Erasing the selected
// body clears selId. A click on nothing leaves the history at two snapshots.
TEST_F(ViewportInput, EraserDeletesTheBodyAndOnlyItsOwnSelection) {
    lab.tool = kToolEraser;
    const int32_t kept = Add(100, 0).id;
    Add(0, 0);
    lab.selId = kept;
    LeftDrag(kCx, kCy, kCx, kCy);
    ASSERT_EQ(world.bodies.size(), 1u);
    EXPECT_EQ(lab.selId, kept) << "deleting another body keeps the selection";
    EXPECT_EQ(snapHistory.hist.size(), 1u) << "one snapshot before the deletion";
    LeftDrag(kCx + 100, kCy, kCx + 100, kCy);
    EXPECT_TRUE(world.bodies.empty());
    EXPECT_EQ(lab.selId, 0);
    EXPECT_EQ(snapHistory.hist.size(), 2u);
    LeftDrag(kCx, kCy, kCx, kCy);
    EXPECT_EQ(snapHistory.hist.size(), 2u) << "a click on nothing records nothing";
}

// --- dragging and throwing ---

TEST_F(ViewportInput, DraggedBodyFollowsTheCursorAndIsThrownWithTheSmoothedSpeed) {
    // Pressing on the body and moving 3 px starts the drag and zeroes its vx of 77. Three 2 px
    // moves bring x to 3 + 6 = 9.
    lab.tool = kToolSelect;
    Body& b = Add(0, 0, 5);
    b.vx = 77;
    MoveTo(kCx, kCy), Press(), Draw();
    MoveTo(kCx + 3, kCy), Draw();
    EXPECT_EQ(world.bodies[0].vx, 0) << "held still under the cursor once the drag has begun";
    for (int i = 1; i <= 3; ++i) MoveTo(kCx + 3 + 2 * i, kCy), Draw();
    EXPECT_EQ(world.bodies[0].x, 9);
    Release(), Draw();
    // The first move of 3 px, then moves of 2 px a frame at 60 frames/s (120 px/s), smoothed from 0.
    EXPECT_DOUBLE_EQ(world.bodies[0].vx, ((0.5 * 180 * 0.5 + 60) * 0.5 + 60) * 0.5 + 60);
    EXPECT_EQ(creation.act.mode, kGestureNone);
    EXPECT_TRUE(snapHistory.hist.empty()) << "dragging is not recorded";
}

// A single frame's jump of (250, 250) is far faster than 1500. The throw is capped at 1500 along
// the same diagonal, so vx equals vy.
TEST_F(ViewportInput, FlickIsCappedAt1500) {
    lab.tool = kToolSelect;
    Add(0, 0, 5);
    MoveTo(kCx, kCy), Press(), Draw();
    MoveTo(kCx + 250, kCy + 250), Draw();
    Release(), Draw();
    EXPECT_NEAR(Speed(world.bodies[0]), 1500, 1e-9);
    EXPECT_DOUBLE_EQ(world.bodies[0].vx, world.bodies[0].vy);
}

// A press and release that moves less than 3 px only selects: no throw at speed 0.
TEST_F(ViewportInput, ClickOnABodyOnlySelectsIt) {
    lab.tool = kToolSelect;
    // Moves of 0 and 2 px both stay under the 3 px drag threshold, so position and velocity are
    // untouched.
    for (const int move : {0, 2}) {
        world.bodies.clear();
        Body& b = Add(0, 0, 5);
        b.vx = 77, b.vy = -5;
        MoveTo(kCx + 4, kCy), Press(), Draw();
        EXPECT_EQ(world.bodies[0].vx, 77) << "a body held without moving keeps going";
        MoveTo(kCx + 4 + move, kCy + move), Draw();
        Release(), Draw();
        const Body& after = world.bodies[0];
        EXPECT_EQ(lab.selId, after.id);
        EXPECT_EQ(after.x, 0) << move;
        EXPECT_EQ(after.y, 0) << move;
        EXPECT_EQ(after.vx, 77) << move;
        EXPECT_EQ(after.vy, -5) << move;
        EXPECT_EQ(creation.act.mode, kGestureNone);
        EXPECT_TRUE(snapHistory.hist.empty());
    }
}

// The press is 4 px right of the centre of a radius-5 body. The 3 px move down starts the drag,
// and the body jumps to put its centre at the cursor, (4, 3). That 4 px and 3 px step in one frame
// at 60 frames/s, halved by the smoothing, is the throw: 120 and 90.
TEST_F(ViewportInput, DragFromOffCentreNudgesTheBodyTowardsTheCursor) {
    lab.tool = kToolSelect;
    Add(0, 0, 5);
    MoveTo(kCx + 4, kCy), Press(), Draw();
    MoveTo(kCx + 4, kCy + 3), Draw();
    Release(), Draw();
    EXPECT_EQ(world.bodies[0].x, 4);
    EXPECT_EQ(world.bodies[0].y, 3);
    EXPECT_DOUBLE_EQ(world.bodies[0].vx, 0.5 * 4 * 60) << "the jump to the cursor enters the throw";
    EXPECT_DOUBLE_EQ(world.bodies[0].vy, 0.5 * 3 * 60);
}

TEST_F(ViewportInput, DragEndsWhenTheBodyDisappears) {
    lab.tool = kToolSelect;
    Add(0, 0, 5);
    MoveTo(kCx, kCy), Press(), Draw();
    // The dragged body vanishes between frames; the next frame must end the gesture rather than
    // keep following it.
    world.bodies.clear();
    MoveTo(kCx + 10, kCy), Draw();
    EXPECT_EQ(creation.act.mode, kGestureNone);
}

// --- camera ---

TEST_F(ViewportInput, WheelZoomKeepsTheWorldPointUnderTheCursor) {
    // Starts from an off-origin camera at zoom 1.3. The corners include the last pixel row and
    // column of kView. vpRect is set so that ScreenToWorld uses this view before the frame is
    // drawn.
    lab.cam = {30, -40, 1.3};
    const int32_t corners[][2] = {{kView.l, kView.t}, {kView.r - 1, kView.b - 1}, {kView.l, kView.b - 1}};
    for (const auto& c : corners) {
        for (const int32_t wheel : {120, -360, 1}) {
            Move(c[0], c[1]);
            viewport.vpRect = kView;
            const V2 before = ScreenToWorld(c[0], c[1]);
            in.wheel = wheel;
            Draw();
            const V2 after = ScreenToWorld(c[0], c[1]);
            EXPECT_NEAR(after.x, before.x, 1e-9);
            EXPECT_NEAR(after.y, before.y, 1e-9);
            EXPECT_EQ(in.wheel, 0) << "the wheel is consumed";
        }
    }
    // Each wheel unit scales the zoom by 1.0015. Three corners each apply 120, -360 and 1, so the
    // total exponent is 3 × (-239) = -717.
    EXPECT_NEAR(lab.cam.zoom, 1.3 * std::pow(1.0015, 3 * (120 - 360 + 1)), 1e-12);
}

// 12000 wheel units saturate at 20, and -24000 at 0.05. A zoom of 30 set from outside is brought
// back to 20 by a single -1 step.
TEST_F(ViewportInput, WheelZoomStaysWithinItsRange) {
    Move(kCx, kCy);
    in.wheel = 120 * 100, Draw();
    EXPECT_EQ(lab.cam.zoom, 20);
    in.wheel = -120 * 200, Draw();
    EXPECT_EQ(lab.cam.zoom, 0.05);
    lab.cam.zoom = 30;  // as a fitted camera can leave it
    in.wheel = -1, Draw();
    EXPECT_EQ(lab.cam.zoom, 20) << "the first wheel step brings it back";
}

// One frame with the cursor a pixel left of the view, one with the window unhovered: the zoom
// stays at its reset value of 1.
TEST_F(ViewportInput, WheelOutsideTheViewportOrAnotherWindowDoesNothing) {
    Move(kView.l - 1, kCy), in.wheel = 120, Draw();
    Move(kCx, kCy), in.wheel = 120, Draw(false);
    EXPECT_EQ(lab.cam.zoom, 1);
}

TEST_F(ViewportInput, RightDragPansSoTheWorldFollowsTheMouse) {
    // At zoom 2, a mouse move of (50, 20) px moves the camera by (-25, -10) world units, so the
    // world point under the mouse follows it.
    lab.cam.zoom = 2;
    Move(kCx, kCy), in.rDown = in.rPress = true, Draw();
    EXPECT_EQ(creation.act.mode, kGesturePan);
    Move(kCx + 50, kCy + 20), Draw();
    EXPECT_DOUBLE_EQ(lab.cam.x, -25);
    EXPECT_DOUBLE_EQ(lab.cam.y, -10);
    // From x 450 to 750 is 300 px more, which is 150 world units at zoom 2.
    Move(750, 590), Draw(false);  // panning goes on outside the window
    EXPECT_DOUBLE_EQ(lab.cam.x, -25 - 300 / 2.0);
    in.rDown = false, Draw(false);
    EXPECT_EQ(creation.act.mode, kGestureNone);
}

// Whichever gesture starts first owns the mouse until it ends. The later press of the other button
// neither pans nor launches.
TEST_F(ViewportInput, OneGestureAtATime) {
    // A left press while panning does nothing.
    Move(kCx, kCy), in.rDown = in.rPress = true, Draw();
    Press(), Draw();
    EXPECT_EQ(creation.act.mode, kGesturePan);
    in.rDown = false, Release(), Draw();
    EXPECT_TRUE(world.bodies.empty());
    // A right press while launching does not pan.
    Press(), Draw();
    Move(kCx + 40, kCy), in.rDown = in.rPress = true, Draw();
    EXPECT_EQ(creation.act.mode, kGestureLaunch);
    EXPECT_EQ(lab.cam.x, 0);
    in.rDown = false, Release(), Draw();
    EXPECT_EQ(world.bodies.size(), 1u);
}

// Unhovered frames start nothing, even with a full press and release at the view centre.
TEST_F(ViewportInput, NothingHappensUnlessTheWindowIsHovered) {
    Move(kCx, kCy), Press(), Draw(false);
    Release(), Draw(false);
    EXPECT_TRUE(world.bodies.empty());
    EXPECT_EQ(creation.act.mode, kGestureNone);
}

}  // namespace
