#include "physics/orbit.h"

#include <cmath>

#include "physics/world.h"

namespace {
// The point is on the attractor itself: no direction to orbit in.
constexpr double kMinOrbitRadius = 1;
}  // namespace

double CircularSpeed(double G, double M, double R, double softening) {
    const double s = R * R + softening * softening;
    return std::sqrt(G * M * R * R / (s * std::sqrt(s)));
}

bool CircularOrbit(double x, double y, int excludeId, double& vx, double& vy) {
    const Body* best = nullptr;
    double bestScore = 0;
    for (const Body& b : world.bodies) {
        if (b.id == excludeId) continue;
        // A softened estimate of the pull; strictly larger wins, so ties keep the earlier body.
        const double score = b.m / ((x - b.x) * (x - b.x) + (y - b.y) * (y - b.y) + 1);
        if (score > bestScore) {
            bestScore = score;
            best = &b;
        }
    }
    if (!best) return false;
    const double dx = x - best->x, dy = y - best->y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < kMinOrbitRadius) return false;
    const double v = CircularSpeed(world.G, best->m, d, world.softening);
    vx = best->vx - v * dy / d;
    vy = best->vy + v * dx / d;
    return true;
}
