// What the viewport draws: the sky and its lensing, the grid, the box,
// trails, bodies with their marks, names and arrows, and the status lines.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "lab/viewport_bodies.h"
#include "lab/viewport_input.h"
#include "lab/viewport_overlay.h"
#include "lab/viewport_sky.h"
#include "test_viewport_fixture.h"

namespace {

// Converts a colour through ToPixel, so expected values compare directly with At() reads of the
// surface.
uint32_t Px(uint32_t colour) { return ToPixel(colour); }

// --- the star field ---

TEST_F(ViewportTest, StarFieldIsTheSameInEveryRun) {
    // Drawn from the documented generator with seed 987654321, five draws per star.
    EXPECT_EQ(stars[0].color, 0x8699c9u);
    // Exact float equality, not a tolerance: the field must come out bit for bit the same.
    EXPECT_EQ(stars[0].x, 0.7850043177604675f);
    EXPECT_EQ(stars[0].y, 0.23581594228744507f);
    EXPECT_EQ(stars[1].color, 0xcea289u);
    EXPECT_EQ(stars[1099].color, 0x675145u);
    EXPECT_EQ(stars[1099].x, 0.8271403908729553f);
    // Exactly ten big stars. Every coordinate is a fraction in [0, 1), scaled later by the
    // viewport's size.
    EXPECT_EQ(std::count_if(stars.begin(), stars.end(), [](const Star& s) { return s.big; }), 10);
    for (const Star& s : stars) {
        ASSERT_TRUE(s.x >= 0 && s.x < 1 && s.y >= 0 && s.y < 1);
    }
}

// Star 0 rests at (571, 173) in kView.
constexpr int32_t kStar0X = 571, kStar0Y = 173;

// Star 0 sits at x 0.785 × 600 + 100 ≈ 571.0 and y 0.236 × 480 + 60 ≈ 173.2, truncated to (571,
// 173). Moving and zooming the camera must leave it there.
TEST_F(ViewportTest, StarsStayFixedToTheViewportWhateverTheCamera) {
    lab.show.stars = true;
    Draw();
    EXPECT_EQ(At(kStar0X, kStar0Y), stars[0].color);
    lab.cam = {500, -300, 3};
    Draw();
    EXPECT_EQ(At(kStar0X, kStar0Y), stars[0].color);
    EXPECT_EQ(At(kStar0X + 1, kStar0Y), kSkyPx) << "an ordinary star is one pixel";
}

TEST_F(ViewportTest, LensTargetsAreTheTwentyFourHeaviestBodies) {
    lab.show.lens = true;
    // Because 7 and 25 share no factor, (i × 7) % 25 + 1 gives each mass from 1 to 25 exactly
    // once. The list keeps the 24 heaviest in descending order, so mass 1 is dropped.
    for (int i = 0; i < 25; ++i) Add(10 * i, 0, 2, (i * 7) % 25 + 1);  // masses 1..25 shuffled
    Draw();
    ASSERT_EQ(viewport.lensL.size(), 24u);
    for (size_t i = 1; i < viewport.lensL.size(); ++i) EXPECT_GT(viewport.lensL[i - 1].m, viewport.lensL[i].m);
    EXPECT_EQ(viewport.lensL.back().m, 2) << "the lightest body is left out";

    // Removes the body with i = 24, whose mass is 168 % 25 + 1 = 19. With 24 bodies left, the lens
    // list holds each one, in world-list order rather than sorted.
    world.bodies.pop_back();
    Draw();
    ASSERT_EQ(viewport.lensL.size(), 24u);
    for (size_t i = 0; i < viewport.lensL.size(); ++i) {
        const V2 s = WorldToScreen(world.bodies[i].x, world.bodies[i].y);
        EXPECT_EQ(viewport.lensL[i].x, s.x) << "with 24 bodies every one counts, in list order";
    }
}

// The lens list stays empty while both lensing and the grid are off. Turning on the grid alone
// fills it.
TEST_F(ViewportTest, LensListIsLeftAloneWithLensAndGridOff) {
    Add(0, 0, 2, 100);
    Draw();
    EXPECT_TRUE(viewport.lensL.empty());
    lab.show.grid = true;
    Draw();
    EXPECT_EQ(viewport.lensL.size(), 1u);
}

TEST_F(ViewportTest, StrongLensMovesAStarExactlyFourHundredPixels) {
    lab.show.stars = lab.show.lens = true;
    // A huge mass 50 px right of star 0 throws its image far to the left.
    viewport.vpRect = kView;
    const V2 at = ScreenToWorld(kStar0X + 50, kStar0Y);
    Add(at.x, at.y, 2, 1e9);
    BuildLenses();
    const StarSpot spot = PlaceStar(stars[0], kView, true);
    const float x0 = stars[0].x * 600.0f + 100.0f, y0 = stars[0].y * 480.0f + 60.0f;
    // The star's image is displaced by exactly 400 px despite the enormous mass, which shows a cap
    // on the deflection.
    EXPECT_NEAR(std::hypot(spot.x - x0, spot.y - y0), 400, 1e-6);
    EXPECT_TRUE(spot.moved);
    Draw();
    const int32_t ix = int32_t(spot.x), iy = int32_t(spot.y);
    EXPECT_EQ(At(ix, iy), stars[0].color);
    EXPECT_EQ(At(ix + 1, iy), stars[0].color) << "a moved star is drawn with three pixels";
    EXPECT_EQ(At(ix, iy + 1), stars[0].color);
    EXPECT_NE(At(kStar0X, kStar0Y), stars[0].color);
}

// --- the grid ---

TEST_F(ViewportTest, GridBendsTowardsMassesEvenWithoutLensing) {
    // Grid nodes sit every 24 px from kView's corner. Node (7, 13) is at (268, 372), and points 12
    // px along its lines are grid-coloured too.
    lab.show.stars = lab.show.grid = true;
    Draw();
    const uint32_t grid = Px(pGrid.colour);
    EXPECT_EQ(At(kView.l + 24 * 7, kView.t + 24 * 13), grid) << "an empty world shows the plain lattice";
    EXPECT_EQ(At(kView.l + 24 * 7, kView.t + 24 * 13 + 12), grid);
    EXPECT_EQ(At(kView.l + 24 * 7 + 12, kView.t + 24 * 13), grid);

    // A mass between two nodes of row 14 draws column 7 towards it.
    const V2 at = ScreenToWorld(256, 396);
    Add(at.x, at.y, 1, 500);
    Draw();
    EXPECT_NE(At(268, 384), grid);
    EXPECT_EQ(At(kStar0X, kStar0Y), stars[0].color) << "the stars are not bent with lensing off";
}

// --- box and trails ---

TEST_F(ViewportTest, BoxIsDrawnAroundTheWorldsWalls) {
    // A 200 × 100 box shows with corners at (300, 250) and (500, 350), top-edge midpoint at (400,
    // 250). One pixel past the right edge, and the centre, stay sky.
    world.box = true;
    world.boxW = 200, world.boxH = 100;
    Draw();
    const uint32_t box = Px(pBox.colour);
    EXPECT_EQ(At(300, 250), box);
    EXPECT_EQ(At(500, 350), box);
    EXPECT_EQ(At(400, 250), box);
    EXPECT_EQ(At(501, 350), kSkyPx);
    EXPECT_EQ(At(400, 300), kSkyPx);
}

// The body is at screen x 600, and each sample i is at screen 200 + 2i.
TEST_F(ViewportTest, TrailShowsOnlyTheNewestSamplesUpToItsLength) {
    Body& b = Add(200, 0);
    for (int i = 0; i < kTrailLen; ++i) b.trailX[i] = float(-200 + 2 * i), b.trailY[i] = 0;
    b.trailCount = kTrailLen, b.trailHead = 0;
    Draw();
    const uint32_t trail = Px(TrailPenFor(BodyCol(b)).colour);
    // 55 % of grey 220 is 121, which is 0x79.
    EXPECT_EQ(Px(TrailPenFor(Rgb(220, 220, 220)).colour), 0x797979u);
    // With 120 of 200 drawn, the oldest drawn sample is index 80, at x = 200 + 160 on screen.
    EXPECT_EQ(At(360, 300), trail);
    EXPECT_EQ(At(500, 300), trail);
    EXPECT_EQ(At(358, 300), kSkyPx);
    // With the length raised to 200, sample 0 at screen x 200 is drawn too.
    lab.show.trailLen = 200;
    Draw();
    EXPECT_EQ(At(200, 300), trail);
}

// The ring is read in runs (to its end, then from its start), a few samples at a time and the
// rest one by one: wherever the ring starts, the same samples draw the same trail, including
// samples off every pixel (far away, not a number) and a trail of 1.5 px steps.
TEST_F(ViewportTest, TrailsAreTheSameWhereverTheRingStarts) {
    // Each start calls SetUp again so that every draw begins from the same state. Slot (start +
    // age) % kTrailLen with trailHead = start puts the same ages in a rotated ring. The first
    // image becomes the reference, and each later surface must match it pixel for pixel.
    lab.show.trailLen = 200;
    const auto sample = [](int32_t age, float& x, float& y) {
        x = float(-150 + 1.5 * age), y = float(40 * std::sin(age * 0.1));
        if (age == 125) x = 1e30f;          // read one by one when the ring starts at 73
        if (age == 197) y = std::nanf("");  // and when it starts at 1
    };
    std::vector<uint32_t> first;
    for (int32_t start : {0, 73, 199, 1}) {
        SetUp();
        lab.show.trailLen = 200;
        Body& b = Add(150, 0);
        for (int32_t age = 0; age < kTrailLen; ++age) {
            const int32_t slot = (start + age) % kTrailLen;  // the oldest at the head
            sample(age, b.trailX[slot], b.trailY[slot]);
        }
        b.trailCount = kTrailLen, b.trailHead = start;
        Draw();
        const std::vector<uint32_t> now(surface.px, surface.px + size_t(surface.W) * surface.H);
        if (first.empty()) {
            first = now;
            // Age 2 is at world x -150 + 3, which is screen x 253.
            EXPECT_EQ(At(400 - 150 + 3, 300 + int32_t(40 * std::sin(0.2))), Px(TrailPenFor(BodyCol(b)).colour));
        }
        EXPECT_TRUE(now == first) << "ring starting at " << start;
    }
}

// Samples at world x -100 and 0 span screen x 300 to 400. (350, 300) lies on the segment between
// them, drawn with the black-hole pen.
TEST_F(ViewportTest, BlackHoleTrailsUseTheirOwnPen) {
    Body& b = Add(100, 0);
    b.blackHole = true;
    b.trailX[0] = -100, b.trailX[1] = 0;
    b.trailCount = 2, b.trailHead = 2;
    Draw();
    EXPECT_EQ(At(350, 300), 0x8c5200u) << "55 % of (255, 150, 0)";
}

// The body and its samples lie far beyond reach even at zoom 20. Below the top 40 rows, where
// status text sits, every viewport pixel must stay sky.
TEST_F(ViewportTest, TrailsFarOutsideTheViewportCostNothingAndDrawNothing) {
    Body& b = Add(0, 1e12);
    b.trailX[0] = -1e30f, b.trailY[0] = 1e30f;
    b.trailX[1] = 1e30f, b.trailY[1] = -1e30f;
    b.trailCount = 2, b.trailHead = 2;
    lab.cam.zoom = 20;
    Draw();
    EXPECT_EQ(CountPx({kView.l, kView.t + 40, kView.r, kView.b}, kSkyPx), 600 * 440);
}

// --- bodies ---

struct DiscCase {
    const char* what;
    double r, zoom;
    bool blackHole;
    struct Probe {
        int32_t dx, dy;
        uint32_t pixel;
    } probes[4];
};

TEST_F(ViewportTest, BodiesAreDrawnAtTheirPixelSize) {
    // grey is the default body colour. rim and ring are the two black-hole pens.
    const uint32_t white = 0xffffff, grey = Px(Rgb(220, 220, 220)), rim = Px(pBH2.colour), ring = Px(pBH1.colour);
    const DiscCase cases[] = {
        {"radius 1 is a 2x2 block", 1, 1, false, {{-1, -1, grey}, {0, 0, grey}, {1, 0, kSkyPx}, {-2, 0, kSkyPx}}},
        // clang-format off
        {"radius 3.6 is a disc with a highlight", 3.6, 1, false, {{-2, -2, white}, {-1, -1, white}, {4, 0, 0}, {5, 0, kSkyPx}}},
        // clang-format on
        {"radius 3 has no highlight", 3, 1, false, {{-1, -1, grey}, {0, 0, grey}, {3, 0, 0}, {4, 0, kSkyPx}}},
        {"a black hole is never below R = 4", 5, 0.05, true, {{0, 0, 0}, {8, 0, ring}, {5, 0, rim}, {9, 0, kSkyPx}}},
    };
    for (const DiscCase& c : cases) {
        // The world, not the whole program, is reset per case. The camera zoom is set afresh each
        // time.
        ResetWorld();
        world.gravity = false;
        lab.cam.zoom = c.zoom;
        Body& b = Add(0, 0, c.r, 1);
        b.blackHole = c.blackHole;
        Draw();
        for (const auto& p : c.probes) EXPECT_EQ(At(kCx + p.dx, kCy + p.dy), p.pixel) << c.what << " at " << p.dx;
    }
}

// Set up a fixed, styled body of screen radius 5 at the centre.
TEST_F(ViewportTest, FixedBodiesGetTicksAndStylesTheirRings) {
    Body& b = Add(0, 0, 5);
    b.fixed = true;
    b.style = 1;
    Draw();
    // R = 5: ticks from D = 8, rings at 8 and 11.
    EXPECT_EQ(At(kCx - 11, kCy), 0xffffffu);
    EXPECT_EQ(At(kCx + 9, kCy), 0xffffffu);
    EXPECT_EQ(At(kCx, kCy + 11), 0xffffffu);
    EXPECT_EQ(At(kCx, kCy - 12), kSkyPx);
    const uint32_t ringPx = Px(TrailPenFor(BodyCol(b)).colour);
    EXPECT_EQ(At(kCx + 11, kCy + 1), ringPx);
    EXPECT_EQ(At(kCx - 8, kCy + 1), ringPx);
}

// A radius-100 black hole whose outer ring lies 162 px from its centre. With the centre 59 px past
// the right edge the ring is drawn; at 61 px the body is skipped, though the ring would still
// reach inside.
TEST_F(ViewportTest, BodiesJustOutsideAreDrawnClippedAndFartherOnesNotAtAll) {
    for (const auto& [outside, drawn] : {std::pair{59, true}, std::pair{61, false}}) {
        ResetWorld();
        world.gravity = false;
        Body& b = Add(kView.r + outside - kCx, 0, 100);
        b.blackHole = true;  // its outer ring, 162 px out, reaches into the viewport
        Draw();
        EXPECT_EQ(At(kView.r + outside - 162, kCy) == Px(pBH1.colour), drawn) << outside;
    }
}

// --- names and arrows ---

TEST_F(ViewportTest, OverlappingNamesStackThirteenPixelsApart) {
    // Three "Lune" bodies 2 px apart overlap. The first label top is kCy - R - 14 with R 2, and
    // each later one moves 13 px down. "Loin" at (-150, -100) overlaps nothing and keeps its first
    // place.
    for (int i = 0; i < 3; ++i) SetBodyName(Add(i * 2, 0, 2), L"Lune");
    SetBodyName(Add(-150, -100, 2), L"Loin");
    Draw();
    ASSERT_EQ(viewport.labelBoxes.size(), 4u);
    EXPECT_EQ(viewport.labelBoxes[0].t, kCy - 2 - 14);
    EXPECT_EQ(viewport.labelBoxes[1].t, viewport.labelBoxes[0].t + 13);
    EXPECT_EQ(viewport.labelBoxes[2].t, viewport.labelBoxes[0].t + 26);
    EXPECT_EQ(viewport.labelBoxes[3].t, kCy - 100 - 2 - 14) << "a free place is kept";
}

// Nine labels at one spot: the seventh (index 6) is six steps down, and the eighth stops moving
// and lands where the seventh did.
TEST_F(ViewportTest, LabelsGiveUpAfterSixMoves) {
    for (int i = 0; i < 9; ++i) SetBodyName(Add(0, 0, 2), L"Même");
    Draw();
    ASSERT_EQ(viewport.labelBoxes.size(), 9u);
    EXPECT_EQ(viewport.labelBoxes[6].t, viewport.labelBoxes[0].t + 6 * 13);
    EXPECT_EQ(viewport.labelBoxes[7].t, viewport.labelBoxes[6].t) << "placed regardless after six moves";
}

// Bodies on a 50 px lattice, all named and moving down at 40 px/s (a 14 px arrow).
void Crowd(int n) {
    for (int i = 0; i < n; ++i) {
        Body b;
        b.id = world.nextId++;
        b.x = -200 + 50 * (i % 8), b.y = -180 + 50 * (i / 8), b.r = 2, b.vy = 40;
        SetBodyName(b, L"C");
        world.bodies.push_back(b);
    }
}

// With up to 40 bodies every name shows; from 41, only the selected body's. Every arrow shows up
// to 60; at 61, only the selected body's. Body 9 is the one selected.
TEST_F(ViewportTest, CrowdsShowOnlyTheSelectedBodysNameAndArrow) {
    const uint32_t arrow = Px(pVel.colour);
    struct Case {
        int bodies;
        size_t labels;
        bool everyArrow;
    } cases[] = {{40, 40, true}, {41, 1, true}, {60, 1, true}, {61, 1, false}};
    for (const Case& c : cases) {
        ResetWorld();
        world.gravity = false;
        Crowd(c.bodies);
        lab.selId = world.bodies[9].id;
        Draw();
        EXPECT_EQ(viewport.labelBoxes.size(), c.labels) << c.bodies;
        // Arrow shafts run from each centre down to 14 px below it.
        int arrows = 0;
        for (const Body& b : world.bodies) arrows += At(kCx + int(b.x), kCy + int(b.y) + 10) == arrow;
        EXPECT_EQ(arrows, c.everyArrow ? c.bodies : 1) << c.bodies;
        EXPECT_EQ(At(kCx + int(world.bodies[9].x), kCy + int(world.bodies[9].y) + 10), arrow);
    }
}

// Arrow length is 0.35 px per unit of speed: 11 gives 3.85 px and draws nothing, 12 gives 4.2 px
// and draws. A speed of 1e6 stops at 90 px.
TEST_F(ViewportTest, VelocityArrowsHaveAFloorAndACeiling) {
    const uint32_t arrow = Px(pVel.colour);
    Body& b = Add(0, 0, 1);
    b.vx = 11;  // 3.85 px
    Draw();
    EXPECT_EQ(CountPx(kView, arrow), 0);
    world.bodies[0].vx = 12;  // 4.2 px
    Draw();
    EXPECT_GT(CountPx(kView, arrow), 0);
    world.bodies[0].vx = 1e6;
    Draw();
    EXPECT_EQ(At(kCx + 89, kCy), arrow);
    EXPECT_EQ(CountPx({kCx + 91, kView.t, kView.r, kView.b}, arrow), 0) << "never longer than 90 px";
}

TEST_F(ViewportTest, SelectionSquareSurroundsTheSelectedBody) {
    // For R 1 the half-size is max(1, 3) + 5 = 8. The outline's corner pixel is at (-8, -8) from
    // the centre, with sky one pixel further left.
    lab.selId = Add(0, 0, 1).id;
    Draw();
    // Half-size max(R, 3) + 5 = 8: the dotted outline starts at the top-left corner.
    EXPECT_EQ(At(kCx - 8, kCy - 8), Px(pSel.colour));
    EXPECT_EQ(At(kCx - 9, kCy - 8), kSkyPx);
}

// --- overlays ---

TEST_F(ViewportTest, PreviewRadiusFollowsToolAndTemplate) {
    // Automatic size gives 2∛m (about 4.31 for m 10). A hand-set size is used as given. The
    // black-hole tool with an ordinary template gives 25. A black-hole template gives 50 at m 8000
    // and the floor of 5 at m 1.
    struct Case {
        const char* what;
        int32_t tool;
        bool blackHole, autoSize;
        double m, r, expected;
    } cases[] = {
        {"automatic size", kToolBody, false, true, 10, 4.31, 2 * std::cbrt(10.0)},
        {"size by hand", kToolBody, false, false, 10, 50, 50},
        {"black-hole tool, ordinary template", kToolBlackHole, false, false, 10, 50, 25},
        {"black-hole template", kToolBody, true, true, 8000, 4.31, 50},
        {"small black hole", kToolBody, true, true, 1, 4.31, 5},
    };
    for (const Case& c : cases) {
        lab.tool = c.tool;
        creation.tm.blackHole = c.blackHole, creation.tm.autoSize = c.autoSize, creation.tm.m = c.m,
        creation.tm.r = c.r;
        EXPECT_DOUBLE_EQ(PreviewRadius(), c.expected) << c.what;
    }
}

// Three text bands under the viewport's top edge and one over its bottom. Paused, the pause band
// shows red and the top band green. Running with a selection, a timed message and an armed
// placement, the pause band turns yellow, the bottom band shows the message and the prompt band
// turns green. All three clear once those states are gone.
TEST_F(ViewportTest, StatusLinesTellPauseSelectionMessageAndPlacement) {
    const Rect pauseLine{kView.l, kView.t + 20, kView.l + 300, kView.t + 34};
    const Rect hudLine{kView.l, kView.b - 20, kView.l + 300, kView.b - 6};
    const Rect promptLine{kView.l, kView.t + 38, kView.l + 300, kView.t + 52};
    const uint32_t red = Px(Rgb(255, 80, 80)), yellow = Px(Rgb(255, 240, 120)), green = Px(Rgb(120, 255, 160));
    lab.running = false;
    Draw();
    EXPECT_GT(CountPx(pauseLine, red), 0);
    EXPECT_GT(CountPx({kView.l, kView.t + 4, kView.l + 300, kView.t + 18}, Px(Rgb(0, 255, 120))), 0);

    lab.running = true;
    lab.selId = Add(200, 200).id;
    lab.hudMsg = L"Scène ouverte : essai";
    lab.hudT = 1;
    lab.armed = true;
    std::wcscpy(creation.tm.name, L"Mars");
    Draw();
    EXPECT_EQ(CountPx(pauseLine, red), 0);
    EXPECT_GT(CountPx(pauseLine, yellow), 0);
    EXPECT_GT(CountPx(hudLine, yellow), 0);
    EXPECT_GT(CountPx(promptLine, green), 0);

    lab.hudT = 0;
    lab.armed = false;
    world.bodies.clear();
    Draw();
    EXPECT_EQ(CountPx(pauseLine, yellow), 0) << "the selected body is gone";
    EXPECT_EQ(CountPx(hudLine, yellow), 0);
    EXPECT_EQ(CountPx(promptLine, green), 0);
}

TEST_F(ViewportTest, SlingshotAimsAwayFromTheMouse) {
    lab.tool = kToolBody;
    Move(kCx, kCy), Press(), Draw();
    // lDown is kept set during the move, as a held button would.
    Move(kCx + 100, kCy), in.lDown = true, Draw();
    const uint32_t aim = Px(pAim.colour);
    // The mouse went 100 px right, and the aim arrow is drawn 50 px to the left, away from the
    // mouse.
    EXPECT_EQ(At(kCx - 50, kCy), aim);
    EXPECT_EQ(At(kCx - 50, kCy - 1), aim) << "the aim arrow is 2 px wide";
    EXPECT_NE(At(kCx + 50, kCy - 1), aim) << "the line to the mouse is 1 px";
    EXPECT_GT(CountPx({kCx + 10, kCy - 16, kCx + 80, kCy - 2}, Px(Rgb(255, 240, 120))), 0) << "the speed";
}

TEST_F(ViewportTest, TinyViewportDrawsNothingAndIgnoresTheMouse) {
    lab.tool = kToolBody;
    // Viewports 19 px wide or 19 px tall draw nothing over the pre-filled surface and create no
    // body from a click. A 20 × 20 one draws its sky.
    for (const Rect& rc : {Rect{100, 100, 119, 300}, Rect{100, 100, 300, 119}}) {
        std::fill(surface.px, surface.px + surface.W * surface.H, 0x123456u);
        Move(110, 110), Press(), Draw(true, rc);
        Release(), Draw(true, rc);
        EXPECT_EQ(CountPx({0, 0, surface.W, surface.H}, 0x123456u), surface.W * surface.H);
        EXPECT_TRUE(world.bodies.empty());
    }
    Draw(true, {100, 100, 120, 120});
    EXPECT_EQ(At(118, 118), kSkyPx) << "20 x 20 is enough";
}

}  // namespace
