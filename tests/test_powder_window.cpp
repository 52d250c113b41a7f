// The powder window through whole frames: the tool bar, the palette, the
// simulation speed, painting strokes with both buttons, the wheel and the
// board's scale, cropping and brush outline.
#include "test_powder_window_fixture.h"

#include <cstring>
#include <vector>

#include "app/input_events.h"
#include "powder/elements.h"

namespace {

// --- tool bar and speed ---

TEST_F(PowderWindow, SpeedRoundsToTheNearestWholeStepPerFrame) {
    // Each speed is a fractional rate per frame; a running frame advances pFrame by its rounded
    // value, with halves going up (2.5 gives 3) and 1.49 going down to 1.
    const struct {
        double speed;
        int32_t steps;
    } cases[] = {{1, 1}, {1.49, 1}, {2.4, 2}, {2.5, 3}, {3.7, 4}, {4, 4}};
    for (const auto& c : cases) {
        powderWindow.pRun = true;
        powderWindow.pSpeed = c.speed;
        const int32_t before = powder.pFrame;
        Frame();
        EXPECT_EQ(powder.pFrame - before, c.steps) << c.speed;
    }
    // pSpeed is still 4 from the last case, so the unchanged frame count shows that pausing alone
    // stops the steps.
    powderWindow.pRun = false;
    const int32_t before = powder.pFrame;
    Frame();
    EXPECT_EQ(powder.pFrame, before) << "paused";
}

TEST_F(PowderWindow, ToolBarButtonsActOnTheirClick) {
    const Rect& r = Win9();
    // Every tool-bar button sits on the row 40 px below the window's top, so only x picks the
    // button; the frame after each click lets the window act on it.
    auto click = [&](int32_t x) {
        Click(r.l + x, r.t + 40);
        Frame();
    };
    powderWindow.pRun = true;
    // The same x serves as both Pause and Lecture, so two clicks there toggle pRun off and back
    // on.
    click(40);  // "Pause"
    EXPECT_FALSE(powderWindow.pRun);
    click(40);  // "Lecture"
    EXPECT_TRUE(powderWindow.pRun);

    // "Pas" always leaves the sandbox paused, after exactly one step.
    for (const bool running : {true, false}) {
        powderWindow.pRun = running;
        const int32_t before = powder.pFrame;
        click(100);
        EXPECT_FALSE(powderWindow.pRun);
        EXPECT_EQ(powder.pFrame, before + 1) << running;
    }

    // A metal cell and a pending boom give "Tout effacer" something to clear in both the grid and
    // the boom list.
    PSet(10, 10, kPMetal);
    powder.pBooms.push_back({5, 5, 3});
    click(170);  // "Tout effacer"
    EXPECT_EQ(CountType(kPEmpty), kPCells);
    EXPECT_TRUE(powder.pBooms.empty());

    click(250);  // "Rond" / "Carré"
    EXPECT_TRUE(powderWindow.pSquare);
    click(340);  // "Vue : normale" / "Vue : chaleur"
    EXPECT_TRUE(powderWindow.pHeatView);
    // The extra frame redraws the tool bar after the toggle, so the pixel read below shows the
    // button's new look.
    Frame();
    EXPECT_EQ(ColourAt(r.l + 284, r.t + 27), kBlack) << "the heat-view button stays pressed";
}

TEST_F(PowderWindow, SpeedSliderSetsTheWholeStepsItShows) {
    // The track starts 108 px into the slider; the thumb's centre follows the mouse.
    const int32_t track = Win9().l + 664 + 108;
    const struct {
        int32_t dx;
        int32_t steps;
    } cases[] = {{5 + 34, 2}, {5 + 35, 3}, {0, 1}, {79, 4}};
    for (const auto& c : cases) {
        // The press and the frame start the drag at the point; Release and a second frame end it
        // before the next case.
        Press(track + c.dx, Win9().t + 40);
        Frame();
        Release();
        Frame();
        EXPECT_EQ(PStepsPerFrame(powderWindow.pSpeed), c.steps) << powderWindow.pSpeed;
    }
}

TEST_F(PowderWindow, KeysRunPauseAndStepTheSandboxNotTheLaboratory) {
    // The laboratory is left running so the check after the space key shows it is untouched while
    // the sandbox toggles.
    lab.running = true;
    powderWindow.pRun = true;
    EXPECT_TRUE(OnKeyDown(kKeySpace));
    EXPECT_FALSE(powderWindow.pRun);
    EXPECT_TRUE(lab.running);
    EXPECT_TRUE(OnKeyDown(kKeySpace));
    EXPECT_TRUE(powderWindow.pRun);
    // F always leaves the sandbox paused, after exactly one step.
    for (const bool wasRunning : {true, false}) {
        powderWindow.pRun = wasRunning;
        const int32_t before = powder.pFrame;
        EXPECT_TRUE(OnKeyDown('F'));
        EXPECT_FALSE(powderWindow.pRun);
        EXPECT_EQ(powder.pFrame, before + 1);
    }
}

// --- palette ---

// Top of the palette row of element e (1..29) or of tool t (100..102) on the screen.
int32_t RowTop(int32_t what) {
    // Rows start 2 px below the palette's top (59 px into the window) and move up with the scroll
    // position.
    int32_t y = windowTable.wins[kWinPowder].rect.t + 59 + 2 - powderWindow.pScroll.pos;
    for (int e = 1; e < kPElements; ++e) {
        // A 20 px category header comes before element 1 and before each element whose cat string
        // differs from the previous one; every row is 22 px, so a second element in the same
        // category starts 42 px down, or 62 px if it opens a new category.
        if (e == 1 || std::wcscmp(pdef[e].cat, pdef[e - 1].cat) != 0) y += 20;
        if (e == what) return y;
        y += 22;
    }
    // Tools come after all elements under one more 20 px header, 22 px apart in the order of their
    // codes from kPToolErase.
    return y + 20 + 22 * (what - kPToolErase);
}

TEST_F(PowderWindow, PalettePressesChooseOnTheWayDown) {
    const int32_t x = Win9().l + 60;
    // The oversized position is applied by the next frame; a positive position afterwards shows
    // the palette scrolled, and RowTop reads that settled value.
    powderWindow.pScroll.pos = 100000;  // to the end, where the tools are
    Frame();
    ASSERT_GT(powderWindow.pScroll.pos, 0);
    const struct {
        int32_t row;
        bool left, right;
        int32_t wantL, wantR;
    } cases[] = {
        {kPWater, true, false, kPWater, kPToolErase},
        {kPToolHeat, false, true, kPWater, kPToolHeat},
        {kPMetal, true, true, kPMetal, kPMetal},
        {kPToolCool, true, false, kPToolCool, kPMetal},
    };
    for (const auto& c : cases) {
        // Eleven pixels down from the row's top is the middle of its 22 px height.
        MoveTo(x, RowTop(c.row) + 11);
        in.lDown = in.lPress = c.left;
        in.rDown = in.rPress = c.right;
        Frame();
        EXPECT_EQ(powderWindow.pL, c.wantL) << c.row;
        EXPECT_EQ(powderWindow.pR, c.wantR) << c.row;
        // Releasing and running a frame between cases makes each case's press a new one.
        in.lDown = in.rDown = false;
        Frame();
    }
    // The row under the mouse is highlighted; the right button's choice is marked "D" in red.
    const int32_t top = RowTop(kPToolCool);
    EXPECT_EQ(ColourAt(x, top + 2), Rgb(205, 222, 255));
    int32_t red = 0;
    // The strip from 150 to 192 px across the metal row is searched for the red "D", since pR ends
    // on metal.
    for (int32_t px = Win9().l + 150; px < Win9().l + 192; ++px)
        for (int32_t py = RowTop(kPMetal); py < RowTop(kPMetal) + 22; ++py) red += ColourAt(px, py) == Rgb(200, 0, 0);
    EXPECT_GT(red, 0);
}

// --- the wheel ---

TEST_F(PowderWindow, WheelOverTheBoardStepsTheBrushOncePerFrameWithinItsLimits) {
    const struct {
        double start;
        int32_t wheel;
        double want;
    } cases[] = {{4, 120, 5}, {4, 360, 5}, {4, -480, 3}, {30, 120, 30}, {1, -120, 1}, {29.5, 120, 30}, {1.5, -120, 1}};
    MoveToCell(200, 120);
    for (const auto& c : cases) {
        powderWindow.pBrush = c.start;
        in.wheel = c.wheel;
        Frame();
        EXPECT_DOUBLE_EQ(powderWindow.pBrush, c.want) << c.start << " " << c.wheel;
    }
}

TEST_F(PowderWindow, WheelOverThePaletteScrollsItInstead) {
    // An x of 60 lies in the palette, left of the board, which starts 198 px in; the brush keeps
    // its value of 4.
    MoveTo(Win9().l + 60, Win9().t + 200);
    in.wheel = -120;
    Frame();
    EXPECT_EQ(powderWindow.pScroll.pos, 30);
    EXPECT_DOUBLE_EQ(powderWindow.pBrush, 4);
}

// --- painting ---

TEST_F(PowderWindow, AClickWithAMaterialPaintsTwoDabsInPlace) {
    // Saving the generator lets the two PaintDisc calls below draw the same random values the
    // click drew.
    const uint32_t seed = powder.prs;
    MoveToCell(200, 120);
    Click(in.mx, in.my);
    Frame();
    const std::vector<PCell> painted(powder.pg, powder.pg + kPCells);
    const int32_t sand = CountType(kPSand);
    EXPECT_EQ(powderWindow.pDrawing, 0);

    PwClear();
    powder.prs = seed;
    PaintDisc(200, 120, kPSand, powderWindow.pBrush, powderWindow.pSquare);
    const int32_t oneDab = CountType(kPSand);
    PaintDisc(200, 120, kPSand, powderWindow.pBrush, powderWindow.pSquare);
    // The click left the grid byte for byte the same as two dabs of the current brush and shape,
    // and the second dab added sand, so one press paints two dabs.
    EXPECT_EQ(std::memcmp(painted.data(), powder.pg, sizeof powder.pg), 0);
    EXPECT_GT(sand, oneDab);
}

TEST_F(PowderWindow, AClickWithAToolActsOnce) {
    const struct {
        int32_t tool;
        int32_t type;
        float temp;
    } cases[] = {{kPToolHeat, kPMetal, 22 + 60}, {kPToolCool, kPMetal, 22 - 60}, {kPToolErase, kPEmpty, 22}};
    for (const auto& c : cases) {
        PwClear();
        // A 40 by 40 block of metal around (200, 120) lets the tool act on every cell in the
        // brush; the corner (180, 100) lies outside the size-4 brush and so keeps 22 °C.
        for (int y = 100; y < 140; ++y)
            for (int x = 180; x < 220; ++x) PSet(x, y, kPMetal);
        powderWindow.pL = c.tool;
        MoveToCell(200, 120);
        Click(in.mx, in.my);
        Frame();
        EXPECT_EQ(PAt(200, 120).type, c.type) << c.tool;
        if (c.type != kPEmpty) {
            EXPECT_FLOAT_EQ(PAt(200, 120).temp, c.temp) << c.tool;
        }
        EXPECT_FLOAT_EQ(PAt(180, 100).temp, 22.0f) << "outside the brush";
    }
}

TEST_F(PowderWindow, EachButtonStrokesWithItsOwnChoice) {
    powderWindow.pL = kPMetal;
    powderWindow.pR = kPToolErase;
    MoveToCell(100, 100);
    in.lDown = in.lPress = true;
    Frame();
    // pDrawing is 1 for a left stroke and 2 for a right stroke, and falls back to 0 when the
    // stroke ends.
    EXPECT_EQ(powderWindow.pDrawing, 1);
    EXPECT_EQ(PAt(100, 100).type, kPMetal);
    Release();
    Frame();
    EXPECT_EQ(powderWindow.pDrawing, 0);

    in.rDown = in.rPress = true;
    Frame();
    EXPECT_EQ(powderWindow.pDrawing, 2);
    EXPECT_EQ(PAt(100, 100).type, kPEmpty);
    in.rDown = false;
    Frame();
    EXPECT_EQ(powderWindow.pDrawing, 0);

    // Both presses in one frame: the left button wins.
    in.lDown = in.lPress = in.rDown = in.rPress = true;
    Frame();
    EXPECT_EQ(powderWindow.pDrawing, 1);
    EXPECT_EQ(PAt(100, 100).type, kPMetal);
    // The stroke lasts while either button is down, but only its own button paints.
    in.lDown = false;
    // With the grid cleared and only the right button held, the left stroke goes on but paints
    // nothing, so the cell stays empty.
    PwClear();
    Frame();
    EXPECT_EQ(powderWindow.pDrawing, 1);
    EXPECT_EQ(PAt(100, 100).type, kPEmpty);
    in.rDown = false;
    Frame();
    EXPECT_EQ(powderWindow.pDrawing, 0);
}

TEST_F(PowderWindow, AFastDragPaintsAnUnbrokenLineAndFollowsOffTheBoard) {
    powderWindow.pL = kPMetal;
    powderWindow.pBrush = 1;
    MoveToCell(20, 100);
    in.lDown = in.lPress = true;
    Frame();
    MoveToCell(300, 160);
    Frame();
    // Every column between the two ends holds metal within a cell of the ideal line.
    for (int x = 20; x <= 300; ++x) {
        // The ideal row uses integer division: at x = 160 it is 100 + 140 * 60 / 280 = 130, and
        // metal within two rows of it counts.
        const int y = 100 + (x - 20) * 60 / 280;
        bool found = false;
        for (int dy = -2; dy <= 2; ++dy) found = found || PAt(x, y + dy).type == kPMetal;
        ASSERT_TRUE(found) << x;
    }
    // Outside the window, the stroke runs along the clamped edge.
    MoveTo(0, CellPoint(0, 160).y);
    Frame();
    for (int x = 0; x <= 300; ++x) ASSERT_EQ(PAt(x, 160).type, kPMetal) << x;
    EXPECT_EQ(powderWindow.pLx, 0);
    EXPECT_EQ(powderWindow.pLy, 160);
    Release();
    Frame();
    EXPECT_EQ(powderWindow.pDrawing, 0);
}

TEST_F(PowderWindow, APressBesideTheBoardStartsNoStroke) {
    MoveTo(Win9().l + 100, Win9().t + 300);  // the palette
    in.lDown = in.lPress = true;
    Frame();
    // A stroke needs its press over the board; moving onto the board with the button already down
    // does not start one.
    MoveToCell(200, 120);
    Frame();
    EXPECT_EQ(powderWindow.pDrawing, 0);
    EXPECT_EQ(CountType(kPEmpty), kPCells);
}

// --- the board ---

TEST(PowderBoardLayout, ScalesByAWholeFactorAndCentres) {
    // The area is read inset by 2 px on each side; scale is the largest whole factor that fits the
    // 400 x 240 grid, at least 1, and the grid is centred: 1000 x 720 gives min(2, 3) = 2 and ox =
    // 2 + 100.
    const struct {
        Rect area;
        int32_t s, ox, oy;
    } cases[] = {
        {{0, 0, 1004, 724}, 2, 2 + (1000 - 800) / 2, 2 + (720 - 480) / 2},
        {{10, 20, 1214, 744}, 3, 12, 22},
        {{0, 0, 304, 204}, 1, 2 - 50, 2 - 20},  // smaller than the grid: cropped around its centre
        {{0, 0, 3, 3}, 1, 2 - 200, 2 - 120},    // halved toward zero
    };
    for (const auto& c : cases) {
        const PBoard b = PBoardLayout(c.area);
        EXPECT_EQ(b.s, c.s);
        EXPECT_EQ(b.ox, c.ox);
        EXPECT_EQ(b.oy, c.oy);
    }
    const PBoard b = PBoardLayout({0, 0, 1004, 724});
    // The screen-to-cell map rounds down, so one pixel left of the origin is cell -1, and it is
    // not held to the grid, so one row past the bottom gives 240.
    EXPECT_EQ(PCellX(b, b.ox - 1), -1) << "left of the grid";
    EXPECT_EQ(PCellX(b, b.ox + 1), 0);
    EXPECT_EQ(PCellY(b, b.oy + 2 * 240), 240) << "beyond the grid";
}

TEST_F(PowderWindow, ACroppedBoardDrawsOnlyInsideItsField) {
    // This window leaves the field narrower than 400 px, so the grid is shown at scale 1 with its
    // origin left of the field.
    windowTable.wins[kWinPowder].rect = {16, 28, 16 + 520, 28 + 240};
    Frame();
    const PBoard b = Board();
    ASSERT_EQ(b.s, 1);
    ASSERT_LT(b.ox, b.inner.l);
    // The ring just outside the field's inside, before and after filling the grid.
    std::vector<uint32_t> ring;
    auto readRing = [&] {
        ring.clear();
        for (int32_t x = b.inner.l - 1; x <= b.inner.r; ++x)
            ring.push_back(ColourAt(x, b.inner.t - 1)), ring.push_back(ColourAt(x, b.inner.b));
        for (int32_t y = b.inner.t; y < b.inner.b; ++y)
            ring.push_back(ColourAt(b.inner.l - 1, y)), ring.push_back(ColourAt(b.inner.r, y));
        return ring;
    };
    const std::vector<uint32_t> empty = readRing();
    for (int y = 0; y < kPH; ++y)
        for (int x = 0; x < kPW; ++x) PSet(x, y, kPMetal);
    Frame();
    EXPECT_EQ(readRing(), empty);
    EXPECT_NE(ColourAt(b.inner.l, b.inner.t), kBlack);
    EXPECT_NE(ColourAt(b.inner.r - 1, b.inner.b - 19), kBlack);
    // The pointer at the field's left edge is over the cell the crop shows there.
    MoveTo(b.inner.l, b.inner.t + 10);
    powderWindow.pL = kPToolErase;
    powderWindow.pBrush = 1;
    powderWindow.pSquare = true;
    Click(in.mx, in.my);
    Frame();
    EXPECT_EQ(PAt(b.inner.l - b.ox, b.inner.t + 10 - b.oy).type, kPEmpty);
}

TEST_F(PowderWindow, TheBrushOutlineFollowsItsShapeAndScale) {
    const PBoard b = Board();
    ASSERT_EQ(b.s, 2);
    MoveToCell(200, 120);
    // x and y are the top-left pixel of cell (200, 120) at scale 2, and the outline's half-width
    // is the brush of 4 times the scale.
    const int32_t x = b.ox + 400, y = b.oy + 240, r = 4 * 2;
    // The outline spans x - r to x + r + 2 inclusive, since the right and bottom are exclusive.
    const Rect outline{x - r, y - r, x + r + 3, y + r + 3};
    powderWindow.pSquare = true;
    Frame();
    EXPECT_EQ(ColourAt(outline.l, outline.t), kWhite);
    EXPECT_EQ(ColourAt(outline.r - 1, outline.b - 1), kWhite);
    EXPECT_NE(ColourAt(outline.r, outline.b - 1), kWhite);
    EXPECT_NE(ColourAt(outline.l + 1, outline.t + 1), kWhite) << "no fill";
    powderWindow.pSquare = false;
    Frame();
    EXPECT_NE(ColourAt(outline.l, outline.t), kWhite) << "a round brush leaves the corners";
    EXPECT_EQ(ColourAt(outline.l, (outline.t + outline.b) / 2), kWhite);
    // Off the grid (the margin of the field) there is no outline.
    MoveTo(b.inner.l + 2, b.inner.t + 2);
    Frame();
    int32_t white = 0;
    for (int32_t py = b.inner.t; py < b.oy; ++py)
        for (int32_t px = b.inner.l; px < b.inner.r; ++px) white += ColourAt(px, py) == kWhite;
    EXPECT_EQ(white, 0);
}

TEST_F(PowderWindow, TheStatusLineIsDrawnOnTheBoard) {
    const PBoard b = Board();
    int32_t ink = 0;
    // The status line's colour is counted in a 14 px band near the bottom of the board's area;
    // more than 50 such pixels show the text is drawn.
    for (int32_t py = b.area.b - 18; py < b.area.b - 4; ++py)
        for (int32_t px = b.area.l + 8; px < b.area.l + 300; ++px) ink += ColourAt(px, py) == Rgb(255, 240, 150);
    EXPECT_GT(ink, 50);
}

}  // namespace
