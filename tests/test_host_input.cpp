// The host's side of input and display: mouse events into `in`, the display
// scale and back buffer on resize, the density rule and the frame pacing.
#include <gtest/gtest.h>

#include <cmath>

#include "app/host_state.h"
#include "app/input_events.h"
#include "app/reset.h"
#include "app/startup.h"
#include "kit/surface.h"
#include "kit/widgets.h"
#include "physics/world.h"

namespace {

class HostInput : public ::testing::Test {
protected:
    // Returns the shared globals, among them in, surface and hostState, to their defaults, so each
    // test starts from the same state.
    void SetUp() override { ResetProgram(); }
};

// Both edges stay set until the frame's input is cleared, so a click shorter than one frame is not
// lost; lDown follows the last event.
TEST_F(HostInput, PressAndReleaseBetweenTwoFramesLeaveBothEdges) {
    OnMouseDown(kButtonLeft, 40, 30);
    OnMouseUp(kButtonLeft, 41, 31);
    EXPECT_TRUE(in.lPress);
    EXPECT_TRUE(in.lRelease);
    EXPECT_FALSE(in.lDown);
    EXPECT_EQ(in.mx, 41);
    EXPECT_EQ(in.my, 31);
    EXPECT_FALSE(MouseCaptureWanted());
}

TEST_F(HostInput, DoubleClickSequenceShowsPressAndDoubleClickTogether) {
    OnMouseDown(kButtonLeft, 5, 5);
    OnMouseUp(kButtonLeft, 5, 5);
    EndFrameInput();
    // The fourth argument marks this press as the second half of a double click.
    OnMouseDown(kButtonLeft, 5, 5, true);
    EXPECT_TRUE(in.lPress);
    EXPECT_TRUE(in.dblClick);
    EXPECT_TRUE(in.lDown);
    OnMouseUp(kButtonLeft, 5, 5);
    EndFrameInput();
    EXPECT_FALSE(in.dblClick);
}

TEST_F(HostInput, RightAndMiddleShareTheRightButtonState) {
    OnMouseDown(kButtonMiddle, 1, 1);
    EXPECT_TRUE(in.rDown);
    EXPECT_TRUE(in.rPress);
    EXPECT_FALSE(in.lPress);
    OnMouseDown(kButtonLeft, 1, 1);
    OnMouseUp(kButtonMiddle, 1, 1);
    EXPECT_FALSE(in.rDown);
    EXPECT_TRUE(MouseCaptureWanted());  // the left button still holds the drag
    OnMouseUp(kButtonLeft, 1, 1);
    EXPECT_FALSE(MouseCaptureWanted());
}

// Wheel deltas add up within a frame: 120 + 120 = 240, then -360 gives -120.
TEST_F(HostInput, WheelNotchesAddUpWithoutMovingThePointer) {
    OnMouseMove(100, 100);
    OnWheel(120);
    OnWheel(120);
    EXPECT_EQ(in.wheel, 240);
    OnWheel(-360);
    EXPECT_EQ(in.wheel, -120);
    EXPECT_EQ(in.mx, 100);
}

// Integer division truncates toward zero: 7/2 = 3 and 9/2 = 4, while -3/2 = -1 and -1/2 = 0, not
// the -2 and -1 a floor would give.
TEST_F(HostInput, WindowPixelsAreDividedByTheScaleTowardZero) {
    surface.scale = 2;
    OnMouseMove(7, 9);
    EXPECT_EQ(in.mx, 3);
    EXPECT_EQ(in.my, 4);
    OnMouseMove(-3, -1);  // a captured drag left of and above the window
    EXPECT_EQ(in.mx, -1);
    EXPECT_EQ(in.my, 0);
}

TEST_F(HostInput, ResizeRescalesAndRebuildsTheBackBuffer) {
    struct Case {
        int32_t dpiScale, cw, ch, scale, w, h;
    };
    // Each row is dpiScale, client width and height, then the expected scale and back-buffer size;
    // 2560x1400 keeps scale 2 at 1280x700 while 2360x1398 expects scale 1 at full size, and a
    // 200x100 client expects a 320x240 buffer.
    const Case cases[] = {
        {2, 2560, 1440, 2, 1280, 720}, {2, 2560, 1400, 2, 1280, 700}, {2, 2360, 1398, 1, 2360, 1398},
        {3, 3840, 2160, 3, 1280, 720}, {2, 2561, 1441, 2, 1281, 721}, {1, 200, 100, 1, 320, 240},
        {1, 1280, 772, 1, 1280, 772},
    };
    for (const Case& c : cases) {
        surface.dpiScale = c.dpiScale;
        OnClientResize(c.cw, c.ch);
        EXPECT_EQ(surface.scale, c.scale) << c.cw << "x" << c.ch;
        EXPECT_EQ(surface.W, c.w) << c.cw << "x" << c.ch;
        EXPECT_EQ(surface.H, c.h) << c.cw << "x" << c.ch;
    }
}

TEST_F(HostInput, MinimisedWindowKeepsTheBackBuffer) {
    // A zero width or height, as a minimised window reports, leaves the 1024x700 buffer and the
    // client width as they were.
    OnClientResize(1024, 700);
    OnClientResize(0, 0);
    OnClientResize(1024, 0);
    EXPECT_EQ(surface.W, 1024);
    EXPECT_EQ(surface.H, 700);
    EXPECT_EQ(surface.cw, 1024);
}

// The layers below the application read the frame's timing from ui: a frame must see the one noted before it.
TEST_F(HostInput, FrameSeesTheTimingNotedBeforeIt) {
    // 0.5 s is clamped to 0.1 s for the frame's dt, while the rate blends in the raw 2 fps: 0.9 ×
    // 60 + 0.1 × 2 = 54.2.
    NoteFrameTime(0.5);
    Frame();
    EXPECT_DOUBLE_EQ(ui.frameDt, 0.1);
    EXPECT_DOUBLE_EQ(ui.fps, 0.9 * 60 + 0.2);
    RunFrame();
    EXPECT_EQ(hostState.frames, 1);
}

TEST(HostDisplay, DensityGivesTheLargestScale) {
    const struct {
        double dpi;
        int32_t scale;
    } cases[] = {{96, 1}, {143, 1}, {144, 2}, {192, 2}, {239, 2}, {240, 3}, {480, 3}, {0, 1}, {-5, 1}, {NAN, 1}};
    for (const auto& c : cases) EXPECT_EQ(DpiScaleForDensity(c.dpi), c.scale) << c.dpi;
}

TEST(HostDisplay, SlowFrameIsClampedButStillLowersTheRate) {
    ResetHostState();
    // A frame is due only once 0.016 s have passed, so 0.0159 is not enough.
    EXPECT_FALSE(FrameDue(0.0159));
    EXPECT_TRUE(FrameDue(0.016));
    NoteFrameTime(0.5);
    EXPECT_DOUBLE_EQ(hostState.dt, 0.1);
    EXPECT_DOUBLE_EQ(hostState.fps, 0.9 * 60 + 0.2);
    NoteFrameTime(1.0 / 60);
    EXPECT_DOUBLE_EQ(hostState.dt, 1.0 / 60);
}

TEST(HostStartUp, SeedIsMixedButNeverZeroesTheGenerator) {
    ResetWorld();
    const uint32_t start = world.rng;
    // The seed is xored into the state; a seed of 0, or one equal to the state, which would xor it
    // to zero, leaves the state unchanged.
    MixSceneSeed(0);
    EXPECT_EQ(world.rng, start);
    MixSceneSeed(12345);
    EXPECT_EQ(world.rng, start ^ 12345u);
    const uint32_t now = world.rng;
    MixSceneSeed(now);  // would leave the xorshift state stuck at zero forever
    EXPECT_EQ(world.rng, now);
    // Restores the world so the mixed generator does not carry into later tests.
    ResetWorld();
}

}  // namespace
