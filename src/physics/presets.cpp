#include "physics/presets.h"

#include <cmath>
#include <numbers>

#include "physics/orbit.h"
#include "physics/world.h"

const wchar_t* const sceneNames[kSceneCount] = {
    // clang-format off
    L"Scène vide",
    L"Système solaire",
    L"Étoiles binaires",
    L"Problème à 3 corps (le huit)",
    L"Galaxie spirale",
    L"Pluie de billes (pesanteur)",
    L"Atome (Coulomb)",
    L"Trou noir et lentille",
    // clang-format on
};
const wchar_t* const keplerSceneName = L"Lois de Kepler";

const wchar_t* SceneName(int n) {
    if (n >= 0 && n < kSceneCount) return sceneNames[n];
    return n == kKeplerScene ? keplerSceneName : nullptr;
}

double XorshiftUnit(uint32_t& state) {
    uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return static_cast<double>(x & 0xFFFFFFu) / 16777216.0;
}

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The draws of a scene come in a fixed order so that a given generator state
// always builds the same scene.
struct Draw {
    World& w;
    double Unit() { return XorshiftUnit(w.rng); }
    double In(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    double Angle() { return In(0, kTwoPi); }
};

Body& AddBody(World& w, double m, double x, double y, double vx, double vy, const wchar_t* name = nullptr) {
    Body b;
    b.id = TakeNextId(w);
    b.m = m;
    b.x = x;
    b.y = y;
    b.vx = vx;
    b.vy = vy;
    b.r = MassRadius(m);
    SetBodyName(b, name);
    w.bodies.push_back(b);
    return w.bodies.back();
}

// At angle θ on a circle of radius R, moving at speed v in the common sense of rotation.
Body& AddOrbiter(World& w, double m, double R, double theta, double v, const wchar_t* name = nullptr) {
    return AddBody(w, m, R * std::cos(theta), R * std::sin(theta), -v * std::sin(theta), v * std::cos(theta), name);
}

Body& AddBlackHole(World& w, double m, const wchar_t* name) {
    Body& b = AddBody(w, m, 0, 0, 0, 0, name);
    b.blackHole = true;
    b.r = HorizonRadius(m, w.G, w.c);
    return b;
}

double Vc(const World& w, double M, double R) { return CircularSpeed(w.G, M, R, w.softening); }

void SetView(World& w, double vw, double vh) {
    w.viewW = vw;
    w.viewH = vh;
}

// Laws, constants, bodies, time and view back to their defaults; the generator and
// the scratch storage carry over.
void ResetForScene(World& w) {
    World fresh;
    fresh.rng = w.rng;
    fresh.masses.swap(w.masses);
    fresh.charges.swap(w.charges);
    w = std::move(fresh);
}

// The comet keeps clear of every planet's direction so that it does not start
// inside an orbit's crowd; after 40 failed tries the next angle is taken as is.
bool ClearOfPlanets(const World& w, double phi) {
    for (size_t i = 1; i < w.bodies.size(); ++i) {
        const Body& b = w.bodies[i];
        if (std::abs(std::remainder(phi - std::atan2(b.y, b.x), kTwoPi)) < 0.9) return false;
    }
    return true;
}

// A lively system rather than a lasting one: planets a few thousandths of the Sun's
// mass, a few mutual Hill radii apart, a Moon at 0.4 of the Earth's Hill radius and a
// comet crossing every orbit in one plane make merges within minutes the expected
// outcome under every integrator. Lessons that need orbits to last use "Lois de Kepler".
void BuildSolarSystem(World& w) {
    Draw d{w};
    SetView(w, 1000, 820);
    constexpr double kSun = 5000;
    AddBody(w, kSun, 0, 0, 0, 0, L"Soleil");
    struct Planet {
        const wchar_t* name;
        double R, m;
        bool hasMoon;
    };
    constexpr Planet kPlanets[] = {
        {L"Mercure", 90, 3, false}, {L"Vénus", 140, 8, false},    {L"Terre", 200, 14, true},
        {L"Mars", 290, 5, false},   {L"Jupiter", 380, 14, false},
    };
    size_t earth = 0;
    for (const Planet& p : kPlanets) {
        const double theta = d.Angle();
        const double f = d.In(0.98, 1.02);
        AddOrbiter(w, p.m, p.R, theta, f * Vc(w, kSun, p.R), p.name);
        if (p.hasMoon) earth = w.bodies.size() - 1;
    }
    constexpr double kMoonDist = 8, kEarthMass = 14;
    const double phi = d.Angle();
    const double vm = Vc(w, kEarthMass, kMoonDist);
    const Body e = w.bodies[earth];
    Body& moon = AddBody(w, 0.4, e.x + kMoonDist * std::cos(phi), e.y + kMoonDist * std::sin(phi),
                         e.vx - vm * std::sin(phi), e.vy + vm * std::cos(phi), L"Lune");
    moon.r = 1.5;

    constexpr int kCometTests = 40;
    double cometPhi = d.Angle();
    for (int test = 1; !ClearOfPlanets(w, cometPhi); ++test) {
        cometPhi = d.Angle();
        if (test == kCometTests) break;
    }
    AddOrbiter(w, 0.5, 450, cometPhi, 0.6 * Vc(w, kSun, 450), L"Comète");
}

void BuildBinaryStars(World& w) {
    Draw d{w};
    SetView(w, 1250, 1000);
    // (100² + 3²)^3/2: the pair's softened distance cubed with the default softening.
    const double v = std::sqrt(w.G * 2500 * 5000 / 1001350.3037044528);
    AddBody(w, 2500, -50, 0, 0, -v, L"Étoile A");
    AddBody(w, 2500, 50, 0, 0, v, L"Étoile B");
    constexpr double kPlanets[][2] = {{5, 330}, {9, 430}, {13, 540}};
    for (const auto& p : kPlanets) AddOrbiter(w, p[0], p[1], d.Angle(), 0.99 * Vc(w, 5000, p[1]));
}

void BuildFigureEight(World& w) {
    SetView(w, 620, 440);
    w.softening = 0.5;
    w.collisions = 0;
    w.integrator = 3;
    const double V = std::sqrt(w.G * 1000 / 150);
    constexpr double kStart[3][4] = {
        {-145.500654, 36.4631295, 0.466203685, 0.43236573},
        {145.500654, -36.4631295, 0.466203685, 0.43236573},
        {0, 0, -0.93240737, -0.86473146},
    };
    for (const auto& s : kStart) AddBody(w, 1000, s[0], s[1], V * s[2], V * s[3]);
}

void BuildGalaxy(World& w) {
    Draw d{w};
    SetView(w, 1000, 860);
    w.collisions = 0;
    constexpr double kHole = 3000;
    AddBlackHole(w, kHole, L"Trou noir");
    for (int i = 0; i < 240; ++i) {
        const double R = 50 + 370 * std::sqrt(d.Unit());
        const double theta = d.Angle();
        const double f = d.In(0.94, 1.04);
        const double m = d.In(0.5, 2);
        AddOrbiter(w, m, R, theta, f * Vc(w, kHole, R));
    }
}

void BuildBallRain(World& w) {
    Draw d{w};
    SetView(w, 1280, 880);
    w.gravity = false;
    w.uniform = true;
    w.g = 500;
    w.box = true;
    w.restitution = 0.7;
    w.collisions = 1;
    w.integrator = 1;
    for (int i = 0; i < 160; ++i) {
        const double m = d.In(20, 320);
        const double vy = d.In(-20, 20);
        const double vx = d.In(-60, 60);
        const double y = d.In(-380, 80);
        const double x = d.In(-540, 540);
        AddBody(w, m, x, y, vx, vy);
    }
}

void BuildAtom(World& w) {
    Draw d{w};
    SetView(w, 600, 520);
    w.gravity = false;
    w.coulomb = true;
    constexpr double kNucleusCharge = 12;
    AddBody(w, 800, 0, 0, 0, 0, L"Noyau").q = kNucleusCharge;
    constexpr double kShells[] = {60, 85, 110, 140, 170, 200, 230};
    for (double R : kShells) {
        const double theta = d.Angle();
        const double f = d.In(0.9, 1.0);
        Body& e = AddOrbiter(w, 1, R, theta, f * std::sqrt(kNucleusCharge * w.k / R));
        e.q = -1;
        e.r = 2;
    }
}

void BuildBlackHoleLens(World& w) {
    Draw d{w};
    SetView(w, 1100, 800);
    w.relativity = true;
    w.wantGrid = true;
    w.wantLens = true;
    constexpr double kHole = 4000;
    AddBlackHole(w, kHole, L"Trou noir");
    for (int i = 0; i < 7; ++i) {
        const double R = d.In(330, 470);
        const double e = d.In(0.1, 0.35);
        const double theta = d.Angle();
        const double m = d.In(5, 15);
        // Apoapsis speed of an ellipse of eccentricity e around the unsoftened mass.
        AddOrbiter(w, m, R, theta, std::sqrt(w.G * kHole * (1 - e) / R));
    }
    AddBody(w, 2, -650, -250, 230, 70);
}

// A heavy star and three light planets on ellipses of round semi-major axes and
// eccentricities 0, 0.3 and 0.6, each starting at its periapsis. The planets
// pass through one another's paths, so bodies never merge here: the lesson is
// the orbits, and a merge would end one of them. The star takes the momentum
// that keeps the centre of mass at rest.
void BuildKepler(World& w) {
    SetView(w, 1240, 860);
    w.collisions = 0;
    constexpr double kStar = 5000;
    AddBody(w, kStar, 0, 0, 0, 0, L"Étoile");
    struct Planet {
        const wchar_t* name;
        double a, e, m, periapsisAngle;
    };
    constexpr double kPi = std::numbers::pi;
    constexpr Planet kPlanets[] = {
        {L"Planète e = 0,6", 120, 0.6, 0.2, 0},
        {L"Planète e = 0", 260, 0, 0.2, kPi / 2},
        {L"Planète e = 0,3", 450, 0.3, 0.2, kPi},
    };
    double px = 0, py = 0;
    for (const Planet& p : kPlanets) {
        const double mu = w.G * (kStar + p.m);
        const double rp = p.a * (1 - p.e);
        const double vp = std::sqrt(mu * (1 + p.e) / rp);
        AddOrbiter(w, p.m, rp, p.periapsisAngle, vp, p.name);
        px += p.m * w.bodies.back().vx;
        py += p.m * w.bodies.back().vy;
    }
    w.bodies.front().vx = -px / kStar;
    w.bodies.front().vy = -py / kStar;
}

}  // namespace

void World::preset(int n) {
    ResetForScene(*this);
    switch (n) {
        case 1: BuildSolarSystem(*this); break;
        case 2: BuildBinaryStars(*this); break;
        case 3: BuildFigureEight(*this); break;
        case 4: BuildGalaxy(*this); break;
        case 5: BuildBallRain(*this); break;
        case 6: BuildAtom(*this); break;
        case 7: BuildBlackHoleLens(*this); break;
        case kKeplerScene: BuildKepler(*this); break;
        default: break;
    }
}
