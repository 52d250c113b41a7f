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

// The two-body orbit a body would follow if only its reference body pulled it.
struct OrbitElements {
    int32_t refId = 0;    // the reference body, 0 when there is none
    bool closed = false;  // the relative energy is negative: an ellipse
    double a = 0;         // semi-major axis, px (closed orbits only)
    double e = 0;         // eccentricity (closed orbits only)
    double period = 0;    // 2π·√(a³/μ), simulated s (closed orbits only)
};

// The other body that pulls b hardest, by G·m/d² (unsoftened; ties keep the
// earlier body, a body on b's centre or of mass <= 0 never counts); null when none.
const Body* ReferenceBody(const World& w, const Body& b);
// Osculating elements of b relative to its reference body with μ = G·(M + m),
// point masses: a = −μ/(2ε), e = √(1 + 2εh²/μ²), ε the specific relative energy
// and h the specific relative angular momentum. Open (ε >= 0) leaves closed false.
OrbitElements OsculatingOrbit(const World& w, const Body& b);
