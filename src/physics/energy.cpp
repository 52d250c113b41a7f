/*
 * Sums, over all bodies, the kinetic energy, the angular momentum about the origin, the momentum
 * and the mass. Under uniform gravity it also adds the potential of that field. Pairwise potential
 * is added last through AddPairPotential.
 */
#include <cmath>

#include "physics/pairs.h"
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
    // Below kPairPlainBelow bodies the Plain path is used; otherwise CurrentPairPath chooses.
    const PairPath path = bodies.size() < static_cast<size_t>(kPairPlainBelow) ? PairPath::Plain : CurrentPairPath();
    ep = AddPairPotential(*this, path, ep);
}
