// Following with the camera: the followed point keeps its place on screen
// frame after frame, panning still moves the view, and following the
// selection ends with its body.
#include <cmath>

#include "app/window_contents.h"
#include "desktop/commands.h"
#include "documents/builtin.h"
#include "documents/follow.h"
#include "lab/viewport.h"
#include "physics/orbit.h"
#include "test_bodies.h"
#include "test_desktop_fixture.h"
// Last: its template record `tm` would hide the C library's struct tm from later headers.
#include "session/template.h"

namespace {

class FollowTest : public DesktopTest {
protected:
    // Body 1, a star of 1000 at rest, and body 2, a light planet 100 px away.
    void SetUp() override {
        DesktopTest::SetUp();
        AddBody(0, 0, 1000);
        AddBody(100, 0, 1).vy = 150;
    }
    // Where the point sits relative to the camera, in world units: constant
    // exactly when the point keeps its place on screen at a fixed zoom.
    static V2 FromCamera(const V2& p) { return {p.x - lab.cam.x, p.y - lab.cam.y}; }
    static V2 Centre() {
        V2 c;
        EXPECT_TRUE(CentreOfMass(world, c));
        return c;
    }
    static const Body* Find(int32_t id) {
        for (const Body& b : world.bodies)
            if (b.id == id) return &b;
        return nullptr;
    }
    static void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) Frame();
    }
};

TEST_F(FollowTest, TheFollowedBodyStaysStillOnScreenOverManyFrames) {
    LoadScene(1);
    for (const Body& b : world.bodies)
        if (std::wstring(b.name) == L"Lune") lab.selId = b.id;
    ASSERT_NE(lab.selId, 0);
    const int32_t moon = lab.selId;
    RunCmd(kCmdFollowSelection);
    ASSERT_EQ(lab.follow, kFollowSelection);
    Frame();
    const V2 start = FromCamera({Find(moon)->x, Find(moon)->y});
    const Camera before = lab.cam;
    lab.selId = 0;  // following keeps its body when the selection moves on
    Frames(300);
    ASSERT_EQ(lab.follow, kFollowSelection);
    const V2 now = FromCamera({Find(moon)->x, Find(moon)->y});
    EXPECT_NEAR(now.x, start.x, 1e-9);
    EXPECT_NEAR(now.y, start.y, 1e-9);
    EXPECT_GT(std::hypot(lab.cam.x - before.x, lab.cam.y - before.y), 20) << "the camera moved with the Moon";
}

// Two bodies drifting together: the centre of mass moves at 30 px/s. A pan
// in the middle of the run shifts the view once; following goes on from there.
TEST_F(FollowTest, TheCentreOfMassKeepsItsPlaceAndPanningStillWorks) {
    world.bodies[0].vx = 30;  // 1000 · 30 + 1 · 0: the pair drifts right
    RunCmd(kCmdFollowCentre);
    Frame();
    const V2 start = FromCamera(Centre());
    Frames(100);
    EXPECT_NEAR(FromCamera(Centre()).x, start.x, 1e-9);
    lab.cam.x += 50;  // what a pan of 50 px at zoom 1 does
    lab.cam.y -= 20;
    Frames(100);
    const V2 now = FromCamera(Centre());
    EXPECT_NEAR(now.x, start.x - 50, 1e-9);
    EXPECT_NEAR(now.y, start.y + 20, 1e-9);
    EXPECT_GT(Centre().x, 5) << "the centre of mass did move";
}

TEST_F(FollowTest, FollowingTheSelectionEndsWithItsBody) {
    lab.selId = 2;
    RunCmd(kCmdFollowSelection);
    Frames(2);
    world.bodies.pop_back();
    Frame();
    EXPECT_EQ(lab.follow, kFollowNone);
}

// Choosing to follow brings the point to the middle of the view.
TEST_F(FollowTest, ChoosingToFollowCentresTheFollowedPoint) {
    lab.cam = Camera{-300, 250, 1};
    lab.selId = 2;
    RunCmd(kCmdFollowSelection);
    EXPECT_EQ(lab.cam.x, 100);
    EXPECT_EQ(lab.cam.y, 0);
    RunCmd(kCmdFollowCentre);
    EXPECT_NEAR(lab.cam.x, Centre().x, 1e-12);
    EXPECT_NEAR(lab.cam.y, Centre().y, 1e-12);
}

// The planet falls into the star and merges: the camera goes on with the star.
TEST_F(FollowTest, FollowingAMergedBodyGoesOnWithTheBodyItMergedInto) {
    world.bodies[1].x = 40;
    world.bodies[1].vy = 0;
    world.bodies[1].vx = -300;
    lab.selId = 2;
    RunCmd(kCmdFollowSelection);
    Frames(30);
    ASSERT_EQ(world.bodies.size(), 1u) << "merged";
    EXPECT_EQ(lab.follow, kFollowSelection);
    EXPECT_EQ(lab.followId, world.bodies[0].id);
    const V2 start = FromCamera({world.bodies[0].x, world.bodies[0].y});
    Frames(10);
    const V2 now = FromCamera({world.bodies[0].x, world.bodies[0].y});
    EXPECT_NEAR(now.x, start.x, 1e-9);
    EXPECT_NEAR(now.y, start.y, 1e-9);
}

TEST_F(FollowTest, TheCommandsSwitchBetweenTheModesAndNeedASelection) {
    RunCmd(kCmdFollowSelection);
    EXPECT_EQ(lab.follow, kFollowNone) << "nothing selected";
    EXPECT_FALSE(lab.hudMsg.empty());
    RunCmd(kCmdFollowCentre);
    EXPECT_EQ(lab.follow, kFollowCentre);
    lab.selId = 1;
    RunCmd(kCmdFollowSelection);
    EXPECT_EQ(lab.follow, kFollowSelection);
    RunCmd(kCmdFollowSelection);
    EXPECT_EQ(lab.follow, kFollowNone);
}

// A new scene ends following its old body; the centre of mass is followed
// on from the freshly fitted camera, which the first frame leaves as it is.
TEST_F(FollowTest, LoadingASceneKeepsOnlyTheCentreOfMass) {
    lab.selId = 2;
    RunCmd(kCmdFollowSelection);
    Frame();
    LoadScene(2);
    EXPECT_EQ(lab.follow, kFollowNone);

    RunCmd(kCmdFollowCentre);
    Frames(10);
    LoadScene(3);
    const Camera fitted = lab.cam;
    Frame();
    EXPECT_EQ(lab.follow, kFollowCentre);
    EXPECT_EQ(lab.cam.x, fitted.x);
    EXPECT_EQ(lab.cam.y, fitted.y);
}

// A sun, an earth and a moon 8 px from it that passes through it rather than merging. Seen
// from the followed earth the moon's trail is a loop round the earth; in the world's frame
// it is drawn out along the earth's orbit.
TEST_F(FollowTest, TrailsSeenFromTheFollowedBodyLoopRoundIt) {
    world.bodies.clear();
    world.collisions = 0;
    const double ve = CircularSpeed(world.G, 5000, 200, world.softening);
    const double vm = CircularSpeed(world.G, 14, 8, world.softening);
    AddBody(0, 0, 5000);
    const int32_t earth = AddBody(200, 0, 14).id;
    world.bodies.back().vy = ve;
    const int32_t moon = AddBody(208, 0, 0.4).id;
    world.bodies.back().vy = ve + vm;
    lab.show.stars = lab.show.names = lab.show.vectors = false;
    InstallWindowContents(kWinLab);
    lab.selId = earth;
    RunCmd(kCmdFollowSelection);
    RunCmd(kCmdFollowedTrails);
    EXPECT_TRUE(lab.followedTrails);
    Frames(120);  // two seconds: two turns of the moon, a third of the earth's year
    lab.running = false;
    const uint32_t trail = ToPixel(Rgb(121, 121, 121));  // the moon's grey at 55 %
    // The moon's trail pixels, and the farthest of them from the earth on screen.
    const auto moonTrail = [&](double& farthest) {
        const V2 e = WorldToScreen(Find(earth)->x, Find(earth)->y);
        int32_t count = 0;
        farthest = 0;
        for (int32_t y = viewport.vpRect.t; y < viewport.vpRect.b; ++y)
            for (int32_t x = viewport.vpRect.l; x < viewport.vpRect.r; ++x) {
                if (surface.px[size_t(y) * surface.W + x] != trail) continue;
                ++count;
                farthest = std::max(farthest, std::hypot(x - e.x, y - e.y));
            }
        return count;
    };
    double farthest = 0;
    EXPECT_GT(moonTrail(farthest), 20);
    EXPECT_LT(farthest, 12 * lab.cam.zoom + 3) << "the loop closes round the earth";
    ASSERT_NE(Find(moon), nullptr);

    RunCmd(kCmdFollowedTrails);
    Frame();
    EXPECT_GT(moonTrail(farthest), 20);
    EXPECT_GT(farthest, 100 * lab.cam.zoom) << "in the world's frame the trail follows the orbit";
}

TEST_F(FollowTest, TheCameraHoldsStillWhileABodyIsDragged) {
    lab.selId = 2;
    RunCmd(kCmdFollowSelection);
    Frame();
    const Camera before = lab.cam;
    creation.act.mode = kGestureDrag;
    creation.act.dragId = 2;
    lab.running = false;
    world.bodies[1].x += 40;  // where the drag put it
    Frame();
    EXPECT_EQ(lab.cam.x, before.x);
    creation.act.mode = kGestureNone;
    Frame();
    EXPECT_EQ(lab.cam.x, before.x) << "no catching up after the drag";
}

}  // namespace
