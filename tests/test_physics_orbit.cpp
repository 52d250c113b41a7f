// The osculating orbit of a body around its sphere of influence's reference, and its measured turn,
// checked against orbits computed by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "physics/orbit.h"
#include "physics/presets.h"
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

// Elements worked out here from the relative state, for comparison with the program's.
struct Elements {
    double a, e, period;
};
Elements ElementsAround(double mu, double rx, double ry, double vx, double vy) {
    const double r = std::hypot(rx, ry);
    const double a = 1 / (2 / r - (vx * vx + vy * vy) / mu);  // vis-viva
    const double h = rx * vy - ry * vx;
    return {a, std::sqrt(std::max(0.0, 1 - h * h / (mu * a))), 2 * std::numbers::pi * std::sqrt(a * a * a / mu)};
}

void ExpectElements(const OrbitElements& o, const Elements& want) {
    ASSERT_TRUE(o.closed);
    EXPECT_NEAR(o.a, want.a, 1e-9 * want.a);
    EXPECT_NEAR(o.e, want.e, 1e-6);
    EXPECT_NEAR(o.period, want.period, 1e-9 * want.period);
}

// The solar system: every planet and the comet go round the Sun, the Moon round the
// Earth (inside its sphere of influence), and the Sun, the heaviest, is dominant
// even where a planet pulls hard on it.
TEST_F(OrbitTest, InTheSolarSystemTheSphereOfInfluenceChoosesTheReference) {
    for (uint32_t seed : {1u, 7u, 4242u}) {
        world.rng = seed;
        world.preset(1);
        const Body& sun = world.bodies[0];
        EXPECT_TRUE(InfluenceReference(world, sun).dominant);
        EXPECT_EQ(OsculatingOrbit(world, sun).refId, 0);
        for (size_t i = 1; i < world.bodies.size(); ++i) {
            const Body& b = world.bodies[i];
            const bool moon = std::wstring(b.name) == L"Lune";
            const Body& ref = moon ? world.bodies[3] : sun;
            const OrbitElements o = OsculatingOrbit(world, b);
            EXPECT_EQ(o.refId, ref.id) << i;
            const double mu = world.G * (ref.m + b.m);
            ExpectElements(o, ElementsAround(mu, b.x - ref.x, b.y - ref.y, b.vx - ref.vx, b.vy - ref.vy));
            EXPECT_EQ(o.approximate, moon) << "the Moon is 8 px from the Earth: under ten softening lengths";
        }
    }
}

// A planet round a close pair of stars goes round the pair's barycentre with the pair's
// total mass; each star goes round the other.
TEST_F(OrbitTest, APlanetRoundABinaryTakesThePairsBarycentre) {
    world.preset(2);
    const Body& a = world.bodies[0];
    const Body& b = world.bodies[1];
    EXPECT_EQ(OsculatingOrbit(world, a).refId, b.id);
    EXPECT_EQ(OsculatingOrbit(world, b).refId, a.id);
    const double M = a.m + b.m;
    const double bx = (a.m * a.x + b.m * b.x) / M, by = (a.m * a.y + b.m * b.y) / M;
    const double bvx = (a.m * a.vx + b.m * b.vx) / M, bvy = (a.m * a.vy + b.m * b.vy) / M;
    for (size_t i = 2; i < world.bodies.size(); ++i) {
        const Body& p = world.bodies[i];
        const OrbitReference ref = InfluenceReference(world, p);
        EXPECT_EQ(ref.id, kPairReference);
        EXPECT_EQ(ref.m, M);
        const OrbitElements o = OsculatingOrbit(world, p);
        EXPECT_EQ(o.refId, kPairReference);
        ExpectElements(o, ElementsAround(world.G * (M + p.m), p.x - bx, p.y - by, p.vx - bvx, p.vy - bvy));
    }
}

// A light body near a heavy one is not its reference, and a heavy far body whose
// sphere does not hold the probe gives way to the heaviest.
TEST_F(OrbitTest, NeverALighterBodyAndOnlyASphereThatHoldsTheBody) {
    AddBody(0, 0, 5000);
    const int32_t planet = AddBody(140, 0, 8).id;  // sphere 140·(8/5000)^0.4 ≈ 10.6 px
    AddBody(300, 0, 1);
    const Body& sun = world.bodies[0];
    EXPECT_TRUE(InfluenceReference(world, sun).dominant);
    EXPECT_EQ(OsculatingOrbit(world, world.bodies[2]).refId, sun.id);
    world.bodies[2].x = 148;  // now 8 px from the planet: inside its sphere
    EXPECT_EQ(OsculatingOrbit(world, world.bodies[2]).refId, planet);
}

// The measured turn of a circular orbit in the softened force: 2π·R / v, v the softened circular speed,
// whatever the unsoftened Kepler period says.
TEST_F(OrbitTest, TheMeasuredTurnIsTheSoftenedPeriod) {
    world.collisions = 0;  // the probe turns inside the star's drawn disc
    world.softening = 5;   // 40 px is eight softening lengths: the force is 2.3 % under 1/r²
    AddBody(0, 0, 5000).fixed = true;
    Body& p = AddBody(40, 0, 0.01);
    const double v = CircularSpeed(world.G, 5000, 40, world.softening);
    p.vy = v;
    TurnClock clock;
    for (int i = 0; i < 960 * 2; ++i) {
        world.step(1.0 / 960);
        if (i % 16 == 15) TimeTurn(clock, world, world.bodies[1], InfluenceReference(world, world.bodies[1]));
    }
    const OrbitElements kepler = OsculatingOrbit(world, world.bodies[1]);
    EXPECT_EQ(kepler.refId, world.bodies[0].id);
    EXPECT_TRUE(kepler.approximate);
    const double expected = 2 * std::numbers::pi * 40 / v;
    EXPECT_NEAR(clock.lastTurn, expected, 2e-3 * expected);
    EXPECT_GT(std::abs(clock.lastTurn - kepler.period), 0.01 * expected) << "the softening lengthens the turn";
}

TEST_F(OrbitTest, ABodyAloneHasNoReference) {
    const Body& b = AddBody(0, 0, 10);
    EXPECT_EQ(ReferenceBody(world, b), nullptr);
    const OrbitElements o = OsculatingOrbit(world, b);
    EXPECT_FALSE(o.closed);
    EXPECT_EQ(o.refId, 0);
}

}  // namespace
