#include "physics/orbit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

const Body* ReferenceBody(const World& w, const Body& b) {
    const Body* best = nullptr;
    double bestPull = 0;
    for (const Body& o : w.bodies) {
        if (o.id == b.id) continue;
        const double d2 = (o.x - b.x) * (o.x - b.x) + (o.y - b.y) * (o.y - b.y);
        if (!(d2 > 0)) continue;
        // G is common to every candidate: m/d² ranks them as G·m/d² would.
        const double pull = o.m / d2;
        if (pull > bestPull) {
            bestPull = pull;
            best = &o;
        }
    }
    return best;
}

OrbitElements OsculatingOrbit(const World& w, const Body& b) {
    OrbitElements out;
    const Body* ref = ReferenceBody(w, b);
    if (!ref) return out;
    out.refId = ref->id;
    const double rx = b.x - ref->x, ry = b.y - ref->y;
    const double vx = b.vx - ref->vx, vy = b.vy - ref->vy;
    const double mu = w.G * (ref->m + b.m);
    const double r = std::sqrt(rx * rx + ry * ry);
    const double energy = 0.5 * (vx * vx + vy * vy) - mu / r;
    // Written so that a constant that is not a number gives an open orbit.
    if (!(energy < 0)) return out;
    const double h = rx * vy - ry * vx;
    out.closed = true;
    out.a = -mu / (2 * energy);
    // Rounding can push a circular orbit's 1 + 2εh²/μ² just below zero.
    out.e = std::sqrt(std::max(0.0, 1 + 2 * energy * h * h / (mu * mu)));
    out.period = 2 * std::numbers::pi * std::sqrt(out.a * out.a * out.a / mu);
    return out;
}
