// Velocity proposals for placing a body on a circular orbit, and the
// osculating orbit of a body around the body that pulls it hardest.
#pragma once

#include <cstdint>

struct Body;
struct World;

// Velocity that puts a body at (x, y) on a circular orbit around the body that
// pulls hardest there (ignoring the body whose id is excludeId; 0 excludes none),
// under the softened gravity of the world. Leaves vx, vy untouched and returns
// false when there is no attractor or the point lies on it.
bool CircularOrbit(double x, double y, int excludeId, double& vx, double& vy);

// Speed of a circular orbit of radius R around a point mass M under softened
// gravity: √(G·M·R²/(R² + ε²)^3/2).
double CircularSpeed(double G, double M, double R, double softening);

// What an orbit is measured around: one body, or the barycentre of a close pair.
constexpr int32_t kPairReference = -1;
struct OrbitReference {
    int32_t id = 0;                // the body's id, kPairReference for a pair, 0 for none
    bool dominant = false;         // no reference because the body is the heaviest of all
    int32_t pairA = 0, pairB = 0;  // the pair's two bodies
    double m = 0;                  // mass of the body or of the pair
    double x = 0, y = 0, vx = 0, vy = 0;
};

// The two-body orbit a body would follow if only its reference pulled it.
struct OrbitElements {
    int32_t refId = 0;         // the reference's id (kPairReference for a pair), 0 when there is none
    bool closed = false;       // the relative energy is negative: an ellipse
    bool approximate = false;  // nearer the reference than ten softening lengths: Kepler's values are approximate
    double a = 0;              // semi-major axis, px (closed orbits only)
    double e = 0;              // eccentricity (closed orbits only)
    double period = 0;         // 2π·√(a³/μ), simulated s (closed orbits only)
    double mu = 0;             // G·(M + m), px³/s²
};

// The body whose sphere of influence holds b: among the bodies at least as heavy
// as b, the one of smallest sphere holding it, a sphere being d·(m/M)^0.4 from
// the body's own strongest heavier puller (unbounded for the heaviest). When a
// second body of comparable mass (a tenth or more) lies, with it, well inside b's
// distance and bound to it, the pair's barycentre and total mass are the reference. The heaviest body gets none and is
// marked dominant.
OrbitReference InfluenceReference(const World& w, const Body& b);
// The reference the user chose: the body with this id (none when it is gone or is b).
OrbitReference ChosenReference(const World& w, const Body& b, int32_t refId);
// The body that InfluenceReference gives (the pair's nearer body), or null.
const Body* ReferenceBody(const World& w, const Body& b);
// Osculating elements of b relative to ref with μ = G·(M + m), point masses:
// a = −μ/(2ε), e = √(1 + 2εh²/μ²), ε the specific relative energy and h the
// specific relative angular momentum. Open (ε >= 0) leaves closed false.
OrbitElements OrbitAround(const World& w, const Body& b, const OrbitReference& ref);
// OrbitAround the InfluenceReference.
OrbitElements OsculatingOrbit(const World& w, const Body& b);

// Times the last full turn of a body round its reference from frame to frame.
struct TurnClock {
    int32_t bodyId = 0, refId = 0;
    double lastT = 0;      // simulated time of the last look
    double angle = 0;      // the body's direction from the reference then, rad
    double swept = 0;      // angle swept since the current turn began
    double turnStart = 0;  // when the current turn began
    double lastTurn = 0;   // the last full turn's duration, 0 until one is complete
};
// Looks at the body again; a new body or reference, time going backwards, or a
// move of more than a quarter turn since the last look starts the count over.
void TimeTurn(TurnClock& c, const World& w, const Body& b, const OrbitReference& ref);
