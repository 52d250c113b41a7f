#include <cmath>

#include "physics/world.h"

void World::energy(double& ek, double& ep, double& L, double& px, double& py, double& mass) const {
    ek = ep = L = px = py = mass = 0;
    for (const Body& b : bodies) {
        ek += 0.5 * b.m * (b.vx * b.vx + b.vy * b.vy);
        L += b.m * (b.x * b.vy - b.y * b.vx);
        px += b.m * b.vx;
        py += b.m * b.vy;
        mass += b.m;
        // y grows downward: a body lower on screen has less potential energy.
        if (uniform) ep -= b.m * g * b.y;
    }
    if (!(gravity || coulomb) || bodies.size() < 2) return;
    const double eps2 = softening * softening;
    for (size_t i = 0; i + 1 < bodies.size(); ++i) {
        const Body& a = bodies[i];
        for (size_t j = i + 1; j < bodies.size(); ++j) {
            const Body& b = bodies[j];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double D = std::sqrt(dx * dx + dy * dy + eps2);
            // Matches the force model, which ignores a pair at zero softened distance.
            if (!(D > 0)) continue;
            if (gravity) ep -= G * a.m * b.m / D;
            if (coulomb) ep += k * a.q * b.q / D;
        }
    }
}
