// Stepping backward through the history of the world.
#include <cmath>

#include "physics_fixture.h"

namespace {

// Writes each body's position at trailHead, then advances the head modulo kTrailLen and caps
// trailCount at kTrailLen. Once the ring is full, the oldest point is overwritten.
void RecordTrailPoint() {
    for (Body& b : world.bodies) {
        b.trailX[b.trailHead] = static_cast<float>(b.x);
        b.trailY[b.trailHead] = static_cast<float>(b.y);
        b.trailHead = (b.trailHead + 1) % kTrailLen;
        b.trailCount = std::min(b.trailCount + 1, kTrailLen);
    }
}

// One running frame as the frame driver does it: snapshot, sub-steps, trail point.
void Frame() {
    // The snapshot is taken before stepping, so one HistBack returns to the state at this frame's
    // start.
    HistPush();
    // Four sub-steps of 1/240 make one frame of 1/60 time units.
    for (int i = 0; i < 4; ++i) world.step(1.0 / 240);
    RecordTrailPoint();
}

}  // namespace

using History = PhysicsTest;

TEST_F(History, EmptyHistoryChangesNothing) {
    Add(1, 5, 5);
    world.t = 3;
    // With no snapshot pushed, HistBack leaves time, bodies and the restore count untouched.
    HistBack();
    EXPECT_EQ(world.t, 3);
    EXPECT_EQ(world.bodies.size(), 1u);
    EXPECT_EQ(snapHistory.restores, 0);
}

TEST_F(History, TenFramesBackRestoreTheStart) {
    Add(5000, 0, 0);
    Add(1, 200, 0, 0, 220).color = 0x123456;
    SetBodyName(world.bodies[1], L"Terre");
    const std::vector<Body> start = world.bodies;
    for (int f = 0; f < 10; ++f) Frame();
    EXPECT_EQ(world.bodies[1].trailCount, 10);
    // Each step back pops one snapshot and, as the checks below show, one trail point. Ten steps
    // therefore bring trailCount and trailHead back to 0.
    for (int f = 0; f < 10; ++f) HistBack();
    EXPECT_EQ(world.t, 0);
    ASSERT_EQ(world.bodies.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(world.bodies[i].x, start[i].x);
        EXPECT_EQ(world.bodies[i].vy, start[i].vy);
        EXPECT_EQ(world.bodies[i].trailCount, 0);
        EXPECT_EQ(world.bodies[i].trailHead, 0);
    }
    EXPECT_EQ(world.bodies[1].color, 0x123456);
    EXPECT_EQ(std::wstring(world.bodies[1].name), L"Terre");
    EXPECT_EQ(snapHistory.restores, 10) << "each step back is counted, so the frame restarts the drift";
    EXPECT_TRUE(snapHistory.hist.empty());
    // A further step back on an empty history leaves the bodies where they are.
    HistBack();
    EXPECT_EQ(world.bodies[1].x, start[1].x);
}

TEST_F(History, TrailStepsBackAcrossTheRingEnd) {
    Add(1, 0, 0, 10, 0);
    // The ring's head sits at 0, so stepping back must wrap it to the last slot, 199, not go below
    // zero.
    world.bodies[0].trailCount = 200;
    world.bodies[0].trailHead = 0;
    HistPush();
    HistBack();
    EXPECT_EQ(world.bodies[0].trailCount, 199);
    EXPECT_EQ(world.bodies[0].trailHead, 199);
}

TEST_F(History, DeletedBodyReturnsWithEmptyTrail) {
    Add(1, 0, 0);
    Add(2, 50, 60, 3, 4);
    Frame();
    Frame();
    HistPush();  // as the Del key does
    const Body gone = world.bodies[1];
    world.bodies.erase(world.bodies.begin() + 1);
    // The deleted body comes back with its id and state but an empty trail, while the survivor
    // loses one of its two frames' trail points.
    HistBack();
    ASSERT_EQ(world.bodies.size(), 2u);
    EXPECT_EQ(world.bodies[1].id, gone.id);
    EXPECT_EQ(world.bodies[1].x, gone.x);
    EXPECT_EQ(world.bodies[1].vx, gone.vx);
    EXPECT_EQ(world.bodies[1].trailCount, 0);
    EXPECT_EQ(world.bodies[0].trailCount, 1);
}

TEST_F(History, CapacityFollowsBodyCount) {
    struct Case {
        size_t n, cap;
    } cases[] = {{0, 3000}, {1, 3000}, {133, 3000}, {240, 1666}, {3334, 120}, {100000, 120}};
    for (const Case& c : cases) EXPECT_EQ(HistCapacity(c.n), c.cap) << c.n;

    world.collisions = 0;
    for (int i = 0; i < 240; ++i) Add(1, i * 10.0, 0);
    // 1700 pushes exceed the capacity of 1666, so the oldest are dropped and the size stays at the
    // capacity.
    for (int i = 0; i < 1700; ++i) HistPush();
    EXPECT_EQ(snapHistory.hist.size(), 1666u);
    world.bodies.resize(1);
    // With one body the capacity is 3000, so the 1666 snapshots grow by 1400 to 3066 and are cut
    // back to 3000.
    for (int i = 0; i < 1400; ++i) HistPush();
    EXPECT_EQ(snapHistory.hist.size(), 3000u);
}
