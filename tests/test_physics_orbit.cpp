// The osculating orbit of a body around the body that pulls it hardest,
// checked against orbits computed by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "physics/orbit.h"
#include "physics/world.h"
#include "test_bodies.h"

namespace {

// G = 2000, a Sun of 5000 and a planet of 1: μ = G·(M + m) = 10 002 000.
constexpr double kMu = 2000.0 * 5001;

class OrbitTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorld(); }

    // The Sun at rest at the origin and a planet at (r, 0) moving at (0, v).
    const Body& SunAndPlanet(double r, double v) {
        AddBody(0, 0, 5000);
        Body& p = AddBody(r, 0, 1);
        p.vy = v;
        return world.bodies.back();
    }
};

TEST_F(OrbitTest, ACircularOrbitHasItsRadiusNoEccentricityAndKeplersPeriod) {
    const Body& p = SunAndPlanet(200, std::sqrt(kMu / 200));  // v² = μ/r
    const OrbitElements o = OsculatingOrbit(world, p);
    ASSERT_TRUE(o.closed);
    EXPECT_EQ(o.refId, world.bodies[0].id);
    EXPECT_NEAR(o.a, 200, 1e-9);
    EXPECT_NEAR(o.e, 0, 1e-6);
    EXPECT_NEAR(o.period, 5.619289883937828, 1e-9);  // 2π·√(200³/μ)
}

// At periapsis r_p = 100 with v² = μ(1 + e)/r_p for e = 0.5: a = r_p/(1 − e) = 200,
// and the same period as the circle of radius 200.
TEST_F(OrbitTest, AnEccentricOrbitFromItsPeriapsis) {
    const Body& p = SunAndPlanet(100, std::sqrt(kMu * 1.5 / 100));
    const OrbitElements o = OsculatingOrbit(world, p);
    ASSERT_TRUE(o.closed);
    EXPECT_NEAR(o.a, 200, 1e-9);
    EXPECT_NEAR(o.e, 0.5, 1e-12);
    EXPECT_NEAR(o.period, 5.619289883937828, 1e-9);
}

// Only the relative motion counts: the same orbit around a moving Sun.
TEST_F(OrbitTest, TheOrbitIsRelativeToAMovingReference) {
    Body& sun = AddBody(0, 0, 5000);
    sun.vx = 30;
    sun.vy = -40;
    Body& p = AddBody(100, 0, 1);
    p.vx = 30;
    p.vy = -40 + std::sqrt(kMu * 1.5 / 100);
    const OrbitElements o = OsculatingOrbit(world, world.bodies[1]);
    ASSERT_TRUE(o.closed);
    EXPECT_NEAR(o.a, 200, 1e-9);
    EXPECT_NEAR(o.e, 0.5, 1e-12);
}

TEST_F(OrbitTest, AtOrAboveTheEscapeSpeedTheOrbitIsOpen) {
    const Body& p = SunAndPlanet(200, std::sqrt(2 * kMu / 200) * 1.0001);
    const OrbitElements o = OsculatingOrbit(world, p);
    EXPECT_FALSE(o.closed);
    EXPECT_EQ(o.refId, world.bodies[0].id);
    EXPECT_EQ(o.a, 0);
    EXPECT_EQ(o.period, 0);
}

// The pull G·m/d² decides, not the distance: a heavy far body beats a light near one.
TEST_F(OrbitTest, TheReferenceIsTheBodyThatPullsHardest) {
    Body& probe = AddBody(0, 0, 1);
    const int32_t probeId = probe.id;
    AddBody(10, 0, 10);                              // pull 10/100 = 0.1
    const int32_t heavy = AddBody(0, 100, 5000).id;  // pull 5000/10000 = 0.5
    AddBody(0, 0, 1e6);                              // on the probe's centre: no direction, never chosen
    const Body& b = world.bodies[0];
    ASSERT_EQ(b.id, probeId);
    ASSERT_NE(ReferenceBody(world, b), nullptr);
    EXPECT_EQ(ReferenceBody(world, b)->id, heavy);
}

TEST_F(OrbitTest, ABodyAloneHasNoReference) {
    const Body& b = AddBody(0, 0, 10);
    EXPECT_EQ(ReferenceBody(world, b), nullptr);
    const OrbitElements o = OsculatingOrbit(world, b);
    EXPECT_FALSE(o.closed);
    EXPECT_EQ(o.refId, 0);
}

}  // namespace
