// Widget rules: press capture, release, sliders, text entry, focus, scroll areas.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "kit/draw.h"
#include "kit/font.h"
#include "kit/reset.h"
#include "kit/scroll.h"
#include "kit/surface.h"
#include "kit/widgets.h"
#include "platform/headless_platform.h"
#include "platform/platform.h"

namespace {

// Id base handed to each frame. The first widget of a frame gets kBase and the second gets kBase +
// 1, as the focus tests show.
constexpr int32_t kBase = 1000;

class Widgets : public ::testing::Test {
protected:
    // The window clip covers the whole surface, so the ApplyUiClip call in Frame leaves every
    // pixel drawable unless a test narrows winClip.
    void SetUp() override {
        ResetKit();
        SetPlatform(&platform);
        drawing.winClip = {0, 0, surface.W, surface.H};
    }
    // The headless platform is a member of the fixture and is destroyed with it, so the global
    // pointer is cleared first.
    void TearDown() override { SetPlatform(nullptr); }

    // One frame of a window: its widgets, then the end-of-frame reset.
    void Frame(const std::function<void()>& contents) {
        // Resetting next each frame makes widgets get the same ids in every frame, in the order
        // they are called. This is what lets a press in one frame and a release in a later frame
        // reach the same widget.
        ui.base = kBase;
        ui.next = 0;
        ui.hover = true;
        ApplyUiClip();
        contents();
        // EndFrameInput clears the one-frame edges. That is why a Press lasts one frame while
        // lDown persists until Release.
        EndFrameInput();
    }
    static void Move(int32_t x, int32_t y) { in.mx = x, in.my = y; }
    // Press sets both the held state and the edge. Release clears the held state and sets the
    // release edge.
    static void Press() { in.lDown = in.lPress = true; }
    static void Release() { in.lDown = false, in.lRelease = true; }
    static uint32_t At(int32_t x, int32_t y) { return surface.px[size_t(y) * surface.W + x]; }

    HeadlessPlatform platform;
};

// --- buttons ---

const Rect kA{10, 10, 90, 34}, kB{100, 10, 180, 34};

// Press inside, drag out, come back, release: the button must fire exactly once. The extra frame
// after the release checks that it does not fire a second time.
TEST_F(Widgets, ButtonFiresOnceAfterDraggingOutAndBack) {
    int fired = 0;
    auto frame = [&] { Frame([&] { fired += Button(kA, L"OK"); }); };
    Move(20, 20), Press(), frame();
    EXPECT_EQ(At(kA.l, kA.t), ToPixel(kBlack));  // sunken: pressed-button bevel
    Move(200, 200), frame();
    EXPECT_EQ(At(kA.l, kA.t), ToPixel(kWhite));  // popped up while the mouse is outside
    Move(30, 20), frame();
    EXPECT_EQ(At(kA.l, kA.t), ToPixel(kBlack));
    Release(), frame();
    frame();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(ui.active, -1);
}

// First press on A and release on B, then press outside and release on A. A press and release on
// different places fires nothing.
TEST_F(Widgets, PressOnOneButtonAndReleaseOnAnotherFiresNeither) {
    int firedA = 0, firedB = 0;
    // clang-format off
    auto frame = [&] { Frame([&] { firedA += Button(kA, L"A"); firedB += Button(kB, L"B"); }); };
    // clang-format on
    Move(20, 20), Press(), frame();
    Move(120, 20), frame();
    Release(), frame();
    // and the other way round: press outside, release inside
    Move(300, 300), Press(), frame();
    Move(20, 20), Release(), frame();
    EXPECT_EQ(firedA + firedB, 0);
}

TEST_F(Widgets, PressAndReleaseInOneFrameFires) {
    bool fired = false;
    Move(20, 20);
    // lDown is never set: both edges arrive within one frame.
    in.lPress = in.lRelease = true;
    Frame([&] { fired = Button(kA, L"OK"); });
    EXPECT_TRUE(fired);
    EXPECT_EQ(ui.active, -1);
}

TEST_F(Widgets, ButtonsIgnoreTheMouseWithoutHover) {
    bool fired = false;
    Move(20, 20);
    in.lPress = in.lRelease = true;
    // Button is called outside Frame with hover off, as in a window the mouse is not over.
    ui.base = kBase, ui.next = 0, ui.hover = false;
    fired = Button(kA, L"OK");
    EXPECT_FALSE(fired);
}

TEST_F(Widgets, DisabledButtonNeverFiresAndStaysEmbossed) {
    bool enabled = true, fired = false;
    auto frame = [&] { Frame([&] { fired |= Button(kA, L"Supprimer", enabled); }); };
    Move(20, 20), Press(), frame();
    // The press was taken while enabled. Disabling the button must still prevent the release from
    // firing it.
    enabled = false;  // disabled while it holds the mouse
    frame();
    Release(), frame();
    EXPECT_FALSE(fired);
    Move(20, 20);
    in.lPress = in.lRelease = true;
    frame();
    EXPECT_FALSE(fired);
    // embossed label: white and shadow pixels inside, no black text
    bool white = false, shadow = false, black = false;
    // The scan stays 2 px inside the button so that the bevel's white and black lines are not
    // counted.
    for (int32_t y = kA.t + 2; y < kA.b - 2; ++y)
        for (int32_t x = kA.l + 2; x < kA.r - 2; ++x) {
            white |= At(x, y) == ToPixel(kWhite);
            shadow |= At(x, y) == ToPixel(kShadow);
            black |= At(x, y) == ToPixel(kBlack);
        }
    EXPECT_TRUE(white && shadow);
    EXPECT_FALSE(black);
}

TEST_F(Widgets, CheckTogglesOnTheLabelAndDrawsTheNewTick) {
    bool value = false;
    // A point on the label, to the right of the box. The whole row counts as the hit area.
    const int32_t labelX = 40 + 19 + 5;
    Move(labelX, 105);
    in.lPress = in.lRelease = true;
    Frame([&] { EXPECT_TRUE(Check(40, 100, L"Trajectoires", value)); });
    EXPECT_TRUE(value);
    // DrawTick paints its first bar two rows below its origin, so a tick drawn at (43, 103) has a
    // black pixel at (43, 105).
    EXPECT_EQ(At(40 + 3, 100 + 3 + 2), ToPixel(kBlack));  // first bar of the tick
    Move(40 + 20 + TextWidth(L"Trajectoires"), 105);      // just past the hit rectangle
    in.lPress = in.lRelease = true;
    // A click just past the hit rectangle returns false and leaves the value as it was.
    Frame([&] { EXPECT_FALSE(Check(40, 100, L"Trajectoires", value)); });
    EXPECT_TRUE(value);
}

TEST_F(Widgets, RadioSetsItsVariable) {
    int32_t choice = 0;
    // (205, 55) lies in the Verlet row at y = 50. The variable receives the value passed to that
    // radio, 2, not its position.
    Move(205, 55);
    in.lPress = in.lRelease = true;
    Frame([&] {
        Radio(200, 30, L"Euler", choice, 0);
        Radio(200, 50, L"Verlet", choice, 2);
    });
    EXPECT_EQ(choice, 2);
    // A second frame draws both radios with choice already equal to 2, so the pixels checked below
    // reflect the new state.
    Frame([&] {
        Radio(200, 30, L"Euler", choice, 0);
        Radio(200, 50, L"Verlet", choice, 2);
    });
    EXPECT_EQ(At(206, 56), ToPixel(kBlack));  // the dot of the chosen one
    EXPECT_EQ(At(206, 36), ToPixel(kWhite));
    EXPECT_EQ(At(200, 36), ToPixel(kShadow));  // the ring's outline
}

// --- sliders ---

struct SliderCase {
    int32_t width;
    // Offset of the mouse from the track's left end, x + 108.
    int32_t mouseFromTrack;
    bool logarithmic;
    double minimum, maximum, expected;
};

TEST_F(Widgets, SliderMapsTheMouseOntoItsRange) {
    // width 260: the track is 100 px from x + 108
    const SliderCase cases[] = {
        // clang-format off
        {260, 5, false, 0, 100, 0},   {260, 94, false, 0, 100, 100},   {260, 150, false, 0, 100, 100},
        {260, -30, false, 0, 100, 0}, {260, 49, false, 0, 100, 4400.0 / 89},
        // clang-format on
        // track 101 px: the mouse 45 px past the thumb's half-width is u = 0.5
        {261, 50, true, 0.05, 10, std::sqrt(0.05 * 10)},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.mouseFromTrack);
        ResetWidgets();
        double value = -1;
        Move(50 + 108 + c.mouseFromTrack, 210);
        // The track is width − 160 px long: 100 px for width 260. An offset outside it is reached
        // by pressing on the track at offset 50 and then dragging there, even down to y = 400, to
        // show that the held slider keeps following the mouse.
        if (c.mouseFromTrack < 0 || c.mouseFromTrack >= c.width - 160) {
            Move(50 + 108 + 50, 210);  // press on the track, then drag beyond it
            Press();
            Frame([&] { Slider(50, 200, c.width, L"Masse", value, c.minimum, c.maximum, c.logarithmic, L"%.2f"); });
            Move(50 + 108 + c.mouseFromTrack, 400);
        } else {
            Press();
        }
        bool changed = false;
        Frame(
            [&] { changed = Slider(50, 200, c.width, L"Masse", value, c.minimum, c.maximum, c.logarithmic, L"%.2f"); });
        // In the logarithmic case, u = 0.5 gives the geometric mean: sqrt(0.05 × 10) ≈ 0.707.
        EXPECT_NEAR(value, c.expected, 1e-9);
        EXPECT_TRUE(changed || value == c.expected);
    }
}

TEST_F(Widgets, SliderOutsideItsRangeIsShownAtAnEndAndLeftAlone) {
    // -5 and 500 lie outside 0.05..10, and so does 0. With no mouse input, Slider must not pull
    // any of them into range.
    for (double value : {-5.0, 500.0, 0.0}) {
        double v = value;
        Frame([&] { EXPECT_FALSE(Slider(50, 200, 260, L"Masse", v, 0.05, 10, true, L"%g")); });
        EXPECT_EQ(v, value);
    }
}

TEST_F(Widgets, WholeSliderStoresTheTruncatedValueItShows) {
    // The powder brush slider: 1..30 over a 90 px track; 15 px in is 4.67.
    double value = 10;
    // Width 250 gives a 90 px track. With the same 5 px margin, 15 px in is (15 − 5) / 79 of 29
    // above 1, that is 4.67.
    Move(50 + 108 + 15, 210), Press();
    bool changed = false;
    Frame([&] { changed = Slider(50, 200, 250, L"Pinceau", value, 1, 30, false, L"%.0f", true); });
    EXPECT_TRUE(changed);
    EXPECT_EQ(value, 4) << "\"%.0f\" would have shown 5 for 4.67";
}

// --- text fields ---

TEST_F(Widgets, NumericFieldTurnsACommaIntoAPointAndFiltersLetters) {
    double value = 0;
    wchar_t buf[kNumBoxLen] = L"";
    const Rect field{10, 10, 110, 30};
    Move(20, 20), Press();
    // A press inside the field gives it the text focus. lDown is then cleared by hand so that
    // later frames see no held button.
    Frame([&] { NumBox(field, value, buf); });
    in.lDown = false;
    EXPECT_EQ(ui.textFocus, kBase);
    // the focused field shows the user's text, not the value reformatted
    buf[0] = 0;
    // With the buffer emptied, the typed characters alone make up the text, so the test can follow
    // its contents exactly.
    in.chars = L"1,5";
    bool changed = false;
    Frame([&] { changed = NumBox(field, value, buf); });
    EXPECT_TRUE(changed);
    EXPECT_EQ(value, 1.5);
    EXPECT_STREQ(buf, L"1.5");
    in.chars = L"abc";
    Frame([&] { changed = NumBox(field, value, buf); });
    EXPECT_FALSE(changed);
    EXPECT_STREQ(buf, L"1.5");
    in.chars = L"e";  // "1.5e" is not a number yet: the value stays
    Frame([&] { changed = NumBox(field, value, buf); });
    EXPECT_FALSE(changed);
    EXPECT_EQ(value, 1.5);
    // The buffer now reads "1.5e2", a complete number, so the value becomes 150.
    in.chars = L"2";
    Frame([&] { NumBox(field, value, buf); });
    EXPECT_EQ(value, 150);
    // A carriage return ends editing and drops the focus.
    in.chars = L"\r";
    Frame([&] { NumBox(field, value, buf); });
    EXPECT_EQ(ui.textFocus, -1);
}

TEST_F(Widgets, NumberParsingAcceptsOnlyCompleteNumbers) {
    struct Case {
        const wchar_t* typed;
        bool stored;
        double value;
    } cases[] = {
        {L"-", false, 7},     {L"1e", false, 7},  {L"+2", true, 2},   {L"-.5", true, -0.5}, {L"1e3", true, 1000},
        {L"1e999", false, 7}, {L"--1", false, 7}, {L"+-1", false, 7}, {L"3.", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(c.typed));
        ResetWidgets();
        // Focus is given directly, so the typed characters reach the field without a click.
        ui.textFocus = kBase;
        double value = 7;
        wchar_t buf[kNumBoxLen] = L"";
        in.chars = c.typed;
        bool changed = false;
        Frame([&] { changed = NumBox({0, 0, 100, 20}, value, buf); });
        EXPECT_EQ(changed, c.stored);
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(Widgets, BackspaceOnAnEmptyFieldDoesNothingAndCapacityHolds) {
    wchar_t buf[24] = L"";
    ui.textFocus = kBase;
    in.chars = L"\b";
    bool changed = true;
    Frame([&] { changed = TextBox({0, 0, 200, 20}, buf, 24, false); });
    EXPECT_FALSE(changed);
    // Capacity 24 includes the terminator, so only 23 of the 40 x's are kept.
    in.chars = std::wstring(40, L'x');
    Frame([&] { TextBox({0, 0, 200, 20}, buf, 24, false); });
    EXPECT_EQ(std::wcslen(buf), 23u);
    // Two backspaces remove two x's, then "ab" fills the freed places: 21 x's followed by "ab".
    in.chars = L"\b\bab";
    Frame([&] { TextBox({0, 0, 200, 20}, buf, 24, false); });
    EXPECT_EQ(std::wstring(buf), std::wstring(21, L'x') + L"ab");
}

TEST_F(Widgets, NumBoxShowsSixSignificantDigitsWhileNotFocused) {
    // 0.1 + 0.2 is slightly above 0.3, but six significant digits show "0.3". The unfocused field
    // overwrites the "junk" already in the buffer.
    double value = 0.1 + 0.2;
    wchar_t buf[kNumBoxLen] = L"junk";
    Frame([&] { NumBox({0, 0, 100, 20}, value, buf); });
    EXPECT_STREQ(buf, L"0.3");
    value = 6.674e-11;
    Frame([&] { NumBox({0, 0, 100, 20}, value, buf); });
    EXPECT_STREQ(buf, L"6.674e-11");
}

TEST_F(Widgets, OneClickMovesTheFocusToAnotherField) {
    wchar_t a[16] = L"", b[16] = L"";
    const Rect ra{0, 0, 100, 20}, rb{0, 30, 100, 50};
    auto frame = [&] {
        Frame([&] {
            TextBox(ra, a, 16, false);
            TextBox(rb, b, 16, false);
        });
    };
    Move(10, 10), Press(), frame();
    EXPECT_EQ(ui.textFocus, kBase);
    in.lDown = false;
    // lDown was cleared after the first click, so this is a fresh press. It moves the focus to the
    // second field within the same frame.
    Move(10, 40), Press(), frame();
    EXPECT_EQ(ui.textFocus, kBase + 1);
    in.lDown = false;
    in.chars = L"z";
    frame();
    EXPECT_STREQ(a, L"");
    EXPECT_STREQ(b, L"z");
}

TEST_F(Widgets, CaretBlinksEvery450Ms) {
    wchar_t buf[8] = L"";
    ui.textFocus = kBase;
    const Rect field{10, 10, 110, 30};
    // The frame times straddle each 450 ms boundary: the caret is shown at 0 and 449, hidden at
    // 450 and 899, and shown again at 900.
    for (uint32_t t : {0u, 449u, 450u, 899u, 900u}) {
        ui.nowMs = t;
        Frame([&] { TextBox(field, buf, 8, false); });
        // With an empty text, the caret sits 4 px in from the field's left edge, at x = 14.
        EXPECT_EQ(At(14, 20) == ToPixel(kBlack), (t / 450) % 2 == 0) << t;
    }
}

TEST_F(Widgets, TextFieldDrawingStaysInsideTheClip) {
    wchar_t buf[32] = L"Propriétés de la simulation";
    std::fill(surface.px, surface.px + size_t(surface.W) * surface.H, 0x123456);
    // The window is only 60 px wide, while the field reaches x = 200. No pixel to its right may
    // change.
    drawing.winClip = {0, 0, 60, 100};
    Frame([&] { TextBox({10, 10, 200, 30}, buf, 32, false); });
    for (int32_t x = 60; x < 210; ++x) EXPECT_EQ(At(x, 20), 0x123456u) << x;
    // After drawing, the clip is again the window's, so widgets drawn later in the frame are not
    // cut to the field.
    EXPECT_EQ(drawing.clip, (Rect{0, 0, 60, 100}));
}

TEST_F(Widgets, EndOfFrameClearsEdgesAndReleasesTheHeldWidget) {
    in = {1, 2, true, true, true, true, true, true, 240, L"ab"};
    ui.active = 1234;
    EndFrameInput();
    // The held states survive the end of the frame, while the one-frame edges, the wheel and the
    // typed characters are cleared.
    EXPECT_TRUE(in.lDown && in.rDown);
    EXPECT_FALSE(in.lPress || in.lRelease || in.rPress || in.dblClick);
    EXPECT_EQ(in.wheel, 0);
    EXPECT_TRUE(in.chars.empty());
    // The held widget is kept while the left button is down, and released once it is up.
    EXPECT_EQ(ui.active, 1234);
    in.lDown = false;
    EndFrameInput();
    EXPECT_EQ(ui.active, -1);
}

// --- scroll areas ---

class Scrolling : public Widgets {
protected:
    // One frame of a window with a scroll area over `area` holding `content` px of rows.
    Rect ScrollFrame(Scroll& s, const Rect& area, int32_t content) {
        Rect view;
        Frame([&] {
            view = ScrollBegin(area, s);
            // The content's bottom on screen is area.t − pos + content. From it, ScrollEnd learns
            // the content's height.
            ScrollEnd(area, s, area.t - s.pos + content);
        });
        return view;
    }
    // The scroll area is 200 px wide as well as 200 px high.
    const Rect area{100, 100, 300, 300};  // 200 px high
};

TEST_F(Scrolling, ContentThatFitsGetsNoBarAndTakesNoIds) {
    Scroll s;
    s.pos = 50;
    // Content exactly as tall as the area fits, so the earlier position of 50 drops to 0.
    ScrollFrame(s, area, 200);
    Rect view;
    Frame([&] {
        view = ScrollBegin(area, s);
        ScrollEnd(area, s, area.t + 200);
        // No id is taken when no bar is needed, so widgets after the area keep the same ids
        // whether it scrolls or not.
        EXPECT_EQ(ui.next, 0);
    });
    EXPECT_EQ(view, area);
    EXPECT_EQ(s.pos, 0);
}

TEST_F(Scrolling, BarGeometryFollowsTheContent) {
    Scroll s;
    EXPECT_EQ(ScrollFrame(s, area, 400), area);  // the first frame does not know the content yet
    EXPECT_EQ(s.content, 400);
    s.pos = 100;
    std::fill(surface.px, surface.px + size_t(surface.W) * surface.H, 0x123456);
    const Rect view = ScrollFrame(s, area, 400);
    // Once the content is known, the 16 px bar takes the right edge of the view.
    EXPECT_EQ(view.r, 300 - 16);
    // track 168, thumb 84 px, travel 84, maxPos 200: at pos 100 the thumb starts at T + 16 + 42
    const int32_t top = 100 + 16 + 42;
    EXPECT_EQ(At(284, top), ToPixel(kWhite));  // thumb's raised bevel
    EXPECT_EQ(At(290, top - 1), ToPixel(kTrack));
    // The thumb covers rows top to top + 83, which is 84 px, with the track showing just above and
    // just below it.
    EXPECT_EQ(At(299, top + 83), ToPixel(kBlack));  // its last row
    EXPECT_EQ(At(290, top + 84), ToPixel(kTrack));
}

TEST_F(Scrolling, HugeContentKeepsTheMinimumThumb) {
    const Rect small{0, 0, 100, 100};
    Scroll s;
    // The area is 100 px high, so the track is 68 px. A proportional thumb for 10000 px of content
    // would round to nothing, yet the thumb shown is 18 px: rows 16 to 33.
    s.content = 10000;
    std::fill(surface.px, surface.px + size_t(surface.W) * surface.H, 0x123456);
    Frame([&] {
        ScrollBegin(small, s);
        ScrollEnd(small, s, small.t - s.pos + 10000);
    });
    EXPECT_EQ(At(90, 16), ToPixel(kWhite));
    EXPECT_EQ(At(99, 16 + 17), ToPixel(kBlack));
    EXPECT_EQ(At(90, 16 + 18), ToPixel(kTrack));
}

TEST_F(Scrolling, WheelScrollsThirtyPixelsPerNotchAndIsConsumed) {
    Scroll s;
    s.content = 400;
    Move(150, 150);
    in.wheel = -120;
    ui.hover = true;
    // One notch is 120 units. Turning it down scrolls 30 px, and turning it back returns to 0.
    ScrollFrame(s, area, 400);
    EXPECT_EQ(s.pos, 30);
    in.wheel = 120;
    ScrollFrame(s, area, 400);
    EXPECT_EQ(s.pos, 0);
    Scroll fits;
    fits.content = 100;
    in.wheel = -120;
    Frame([&] {
        ScrollBegin(area, fits);
        // Even when nothing can scroll, a wheel turn over the area is taken, so nothing behind the
        // area sees it.
        EXPECT_EQ(in.wheel, 0);
        ScrollEnd(area, fits, area.t + 100);
    });
    EXPECT_EQ(fits.pos, 0);
    in.wheel = -120;
    Move(50, 50);  // outside the area: left for someone else
    Frame([&] {
        ScrollBegin(area, s);
        EXPECT_EQ(in.wheel, -120);
        ScrollEnd(area, s, area.t - s.pos + 400);
    });
}

TEST_F(Scrolling, HoldingAnArrowForOneSecondScrolls360Pixels) {
    Scroll s;
    s.content = 2000;
    Move(290, 290), Press();  // the down arrow
    // ui.nowMs is never advanced here, so the scroll is counted per frame: 60 frames at 6 px each.
    for (int i = 0; i < 60; ++i) ScrollFrame(s, area, 2000);
    EXPECT_EQ(s.pos, 360);
    Release(), ScrollFrame(s, area, 2000);
    EXPECT_EQ(s.pos, 360);
}

TEST_F(Scrolling, DraggingTheThumbPastTheEndHoldsAtMaxPosUntilReleasedAnywhere) {
    Scroll s;
    s.content = 400;
    // At pos 0 the thumb starts at y = 116, below the 16 px up arrow. Pressing 10 px into it
    // records that grab offset.
    Move(290, 116 + 10), Press();  // on the thumb at pos 0
    ScrollFrame(s, area, 400);
    EXPECT_EQ(s.grab, 10);
    Move(290, 700);
    ScrollFrame(s, area, 400);
    // The drag goes far below the track, but the position stops at maxPos, 400 − 200.
    EXPECT_EQ(s.pos, 200);
    // release over another window: the drag still ends
    Move(700, 150), Release();
    Frame([&] {
        ui.hover = false;
        ScrollBegin(area, s);
        ScrollEnd(area, s, area.t - s.pos + 400);
    });
    EXPECT_EQ(ui.active, -1);
    Move(290, 120);
    // Once the drag has ended, moving over the bar without a press changes nothing.
    ScrollFrame(s, area, 400);
    EXPECT_EQ(s.pos, 200);
}

TEST_F(Scrolling, PageClicksMoveNineTenthsOfTheView) {
    Scroll s;
    s.content = 1000;
    Move(290, 250);
    in.lPress = in.lRelease = true;
    ScrollFrame(s, area, 1000);
    // A click below the thumb pages down by nine tenths of the 200 px view, which is 180. A click
    // above it pages back up and stops at 0.
    EXPECT_EQ(s.pos, 180);
    Move(290, 120);
    in.lPress = in.lRelease = true;
    ScrollFrame(s, area, 1000);
    EXPECT_EQ(s.pos, 0);
}

TEST_F(Scrolling, ShrinkingContentReturnsToTheTop) {
    Scroll s;
    s.content = 400;
    s.pos = 150;
    ScrollFrame(s, area, 400);
    EXPECT_EQ(s.pos, 150);
    // 120 px of content fits in the 200 px view, so the position returns to the top.
    ScrollFrame(s, area, 120);
    EXPECT_EQ(s.pos, 0);
}

TEST_F(Scrolling, WidgetsScrolledOutOfViewDoNotReact) {
    Scroll s;
    s.content = 400;
    bool fired = false;
    // The button spans y 80 to 110, but the area starts at y = 100. A click at y = 90 falls on the
    // part that lies outside the view.
    Move(150, 90);  // above the area, where a scrolled-up button still lies
    in.lPress = in.lRelease = true;
    Frame([&] {
        ScrollBegin(area, s);
        fired = Button({110, 80, 200, 110}, L"Caché");
        ScrollEnd(area, s, area.t + 400);
    });
    EXPECT_FALSE(fired);
}

}  // namespace
