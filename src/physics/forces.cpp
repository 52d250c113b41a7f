/*
 * Builds each body's acceleration: the uniform field and velocity drag first, then pair forces for
 * two or more bodies, on the plain path below kPairPlainBelow bodies and on the current path
 * otherwise.
 */
#include <cmath>
#include <limits>

#include "physics/pairs.h"
#include "physics/world.h"

void World::accel(const std::vector<V2>& pos, const std::vector<V2>& vel, std::vector<V2>& out) {
    const size_t n = pos.size();
    out.assign(n, V2{});
    if (uniform || drag) {
        for (size_t i = 0; i < n; ++i) {
            if (uniform) out[i].y += g;
            if (drag) {
                out[i].x -= gamma * vel[i].x;
                out[i].y -= gamma * vel[i].y;
            }
        }
    }
    if ((gravity || coulomb) && n >= 2) {
        PairPath path = n < static_cast<size_t>(kPairPlainBelow) ? PairPath::Plain : CurrentPairPath();
        AddPairAccel(*this, path, pos, vel, out);
    }
}
