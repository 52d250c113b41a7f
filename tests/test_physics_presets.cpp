// The built-in scenes and the scene builder's random draws.
#include <cmath>
#include <numbers>

#include "physics/orbit.h"
#include "physics/presets.h"
#include "physics_fixture.h"

using Presets = PhysicsTest;

TEST_F(Presets, XorshiftDraw) {
    uint32_t x = 1;
    EXPECT_EQ(XorshiftUnit(x), 270369.0 / 16777216.0);
    EXPECT_EQ(x, 270369u);
}

// Each scene is loaded after time is set to 5, so the check that time reads 0 shows that loading a
// scene resets the clock. Ids must run 1 to count with nextId one past the last, and scene 0 loads
// no bodies.
TEST_F(Presets, CountsIdsAndViews) {
    struct Case {
        int scene;
        size_t count;
        double viewW, viewH;
    } cases[] = {{0, 0, 900, 700}, {1, 8, 1000, 820},   {2, 5, 1250, 1000},
                 {3, 3, 620, 440}, {4, 241, 1000, 860}, {5, 160, 1280, 880},
                 {6, 8, 600, 520}, {7, 9, 1100, 800},   {kKeplerScene, 4, 1240, 860}};
    for (const Case& c : cases) {
        world.t = 5;
        world.preset(c.scene);
        ASSERT_EQ(world.bodies.size(), c.count) << c.scene;
        for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(world.bodies[i].id, static_cast<int>(i + 1));
        EXPECT_EQ(world.nextId, static_cast<int>(c.count + 1));
        EXPECT_EQ(world.t, 0);
        EXPECT_EQ(world.viewW, c.viewW);
        EXPECT_EQ(world.viewH, c.viewH);
        for (const Body& b : world.bodies) {
            // A preset body's radius must equal the rule radius for the world's G and c, and its
            // trail starts empty.
            EXPECT_EQ(b.r, RuleRadius(b, world.G, world.c)) << c.scene;
            EXPECT_EQ(b.trailCount, 0);
        }
    }
    EXPECT_EQ(std::wstring(sceneNames[3]), L"Problème à 3 corps (le huit)");
    EXPECT_EQ(std::wstring(SceneName(kKeplerScene)), L"Lois de Kepler");
    // Index kSceneCount is one past the last scene, so SceneName gives nullptr rather than a name.
    EXPECT_EQ(SceneName(kSceneCount), nullptr);
}

// Scene 5 turns gravity off and the box and uniform field on. Loading scene 0 afterwards brings
// back gravity, g 400, restitution 0.8 and integrator 2, so scenes do not inherit laws from the
// scene before. An unknown scene number leaves no bodies.
TEST_F(Presets, EveryScenesStartsFromDefaultLaws) {
    world.preset(5);
    EXPECT_FALSE(world.gravity);
    EXPECT_TRUE(world.box && world.uniform);
    EXPECT_EQ(world.g, 500);
    world.preset(0);
    EXPECT_TRUE(world.gravity);
    EXPECT_FALSE(world.box || world.uniform);
    EXPECT_EQ(world.g, 400);
    EXPECT_EQ(world.restitution, 0.8);
    EXPECT_EQ(world.integrator, 2);
    world.preset(99);
    EXPECT_TRUE(world.bodies.empty());
}

// The figure eight draws nothing random, so its velocities repeat bit for bit. The galaxy draws
// from world.rng, which the first load advanced, so the second load places its stars elsewhere.
TEST_F(Presets, FigureEightIsDeterministicGalaxyIsNot) {
    world.preset(3);
    const std::vector<Body> a = world.bodies;
    world.preset(3);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(a[i].vx, world.bodies[i].vx);
    EXPECT_EQ(world.softening, 0.5);
    EXPECT_EQ(world.integrator, 3);
    EXPECT_EQ(a[0].r, 20);

    world.preset(4);
    const double firstX = world.bodies[1].x;
    world.preset(4);
    EXPECT_NE(world.bodies[1].x, firstX);
    EXPECT_TRUE(world.bodies[0].blackHole);
    EXPECT_EQ(world.bodies[0].r, 18.75);
}

// The draws are replayed from the same seed: four per star, in the order radius, angle, speed
// factor, mass. Star i sits at index i because index 0 is the central body. The square root of a
// uniform draw spreads the stars evenly over the area of the ring from 50 to 420.
TEST_F(Presets, GalaxyDrawOrder) {
    world.rng = 12345;
    uint32_t x = 12345;
    world.preset(4);
    for (int i = 1; i <= 240; ++i) {
        const double R = 50 + 370 * std::sqrt(XorshiftUnit(x));
        const double theta = 2 * std::numbers::pi * XorshiftUnit(x);
        const double f = 0.94 + 0.1 * XorshiftUnit(x);
        const double m = 0.5 + 1.5 * XorshiftUnit(x);
        const Body& b = world.bodies[i];
        ASSERT_NEAR(b.x, R * std::cos(theta), 1e-9);
        ASSERT_NEAR(b.m, m, 1e-15);
        ASSERT_NEAR(std::hypot(b.vx, b.vy), f * CircularSpeed(2000, 3000, R, 3), 1e-9);
    }
    // The generator must end exactly where the replay ends, so the galaxy preset makes no draws
    // beyond these 960.
    EXPECT_EQ(world.rng, x);
}

TEST_F(Presets, SolarSystemMoonAndComet) {
    // The moon's distance and relative speed, and the comet's radius and speed, hold whatever the
    // seed, so they are checked over several seeds.
    for (uint32_t seed : {1u, 7u, 0x92D68CA2u, 4242u}) {
        world.rng = seed;
        world.preset(1);
        const Body& earth = world.bodies[3];
        const Body& moon = world.bodies[6];
        const Body& comet = world.bodies[7];
        EXPECT_EQ(std::wstring(earth.name), L"Terre");
        EXPECT_EQ(std::wstring(moon.name), L"Lune");
        EXPECT_NEAR(std::hypot(moon.x - earth.x, moon.y - earth.y), 8, 1e-12);
        EXPECT_NEAR(std::hypot(moon.vx - earth.vx, moon.vy - earth.vy), CircularSpeed(2000, 14, 8, 3), 1e-9);
        EXPECT_EQ(moon.r, 1.5);
        EXPECT_NEAR(std::hypot(comet.x, comet.y), 450, 1e-9);
        EXPECT_NEAR(std::hypot(comet.vx, comet.vy), 0.6 * CircularSpeed(2000, 5000, 450, 3), 1e-9);
        const double phi = std::atan2(comet.y, comet.x);
        // std::remainder wraps each angle difference into [-pi, pi], so the comet is at least 0.9
        // rad from each of the six bodies at indices 1 to 6, measured around the origin.
        for (size_t i = 1; i < 7; ++i) {
            const Body& b = world.bodies[i];
            EXPECT_GE(std::abs(std::remainder(phi - std::atan2(b.y, b.x), 2 * std::numbers::pi)), 0.9 - 1e-9);
        }
    }
}

TEST_F(Presets, AtomAndBlackHoleLens) {
    world.preset(6);
    EXPECT_EQ(world.bodies[0].q, 12);
    for (size_t i = 1; i < 8; ++i) {
        EXPECT_EQ(world.bodies[i].q, -1);
        EXPECT_EQ(world.bodies[i].r, 2);
        const double v = std::hypot(world.bodies[i].vx, world.bodies[i].vy);
        const double R = std::hypot(world.bodies[i].x, world.bodies[i].y);
        // Each electron's speed lies between 0.9 and 1 times sqrt(12*20000/R), where R is its
        // distance from the origin.
        EXPECT_LE(v, std::sqrt(12 * 20000 / R) + 1e-9);
        EXPECT_GE(v, 0.9 * std::sqrt(12 * 20000 / R) - 1e-9);
    }
    world.preset(7);
    EXPECT_TRUE(world.relativity && world.wantGrid && world.wantLens);
    EXPECT_EQ(world.bodies[0].r, 25);
    EXPECT_EQ(world.bodies[8].vx, 230);
    EXPECT_EQ(world.bodies[8].y, -250);
}

// Ten minutes at x1 (four sub-steps of 1/240 s a frame) under the semi-implicit Euler, Verlet and RK4
// integrators: no planet is lost and each keeps its ellipse, computed here from the vis-viva relations
// rather than through the program's orbit code.
TEST_F(Presets, KeplerSceneKeepsItsEllipsesForTenMinutes) {
    struct Shape {
        double a, e;
    };
    constexpr Shape kShapes[3] = {{120, 0.6}, {260, 0}, {450, 0.3}};
    // 600 s at 240 sub-steps per second gives 144000 steps.
    constexpr double kStepsPerTenMinutes = 600.0 * 240;
    for (int integrator : {1, 2, 3}) {
        world.preset(kKeplerScene);
        // With collisions off in this scene, losing a planet can only mean it left the field.
        EXPECT_EQ(world.collisions, 0);
        world.integrator = integrator;
        for (int i = 0; i < kStepsPerTenMinutes; ++i) world.step(1.0 / 240);
        ASSERT_EQ(world.bodies.size(), 4u) << integrator;
        const Body& star = world.bodies[0];
        for (int k = 0; k < 3; ++k) {
            const Body& p = world.bodies[size_t(k) + 1];
            // vis-viva: the specific energy gives a = -mu/(2E), and with h the specific angular
            // momentum, e = sqrt(1 - h²/(mu·a)). For the circular planet, a = 260 and e = 0.
            const double mu = world.G * (star.m + p.m);
            const double rx = p.x - star.x, ry = p.y - star.y, vx = p.vx - star.vx, vy = p.vy - star.vy;
            const double energy = 0.5 * (vx * vx + vy * vy) - mu / std::hypot(rx, ry);
            const double a = -mu / (2 * energy);
            const double h = rx * vy - ry * vx;
            // Clamping at 0 keeps a circular orbit's rounding from taking the square root of a
            // tiny negative number.
            const double e = std::sqrt(std::max(0.0, 1 - h * h / (mu * a)));
            EXPECT_NEAR(a, kShapes[k].a, 0.02 * kShapes[k].a) << integrator << " " << k;
            EXPECT_NEAR(e, kShapes[k].e, 0.02) << integrator << " " << k;
        }
    }
}
