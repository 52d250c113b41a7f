/*
 * Advances the world one step: it copies masses and charges, runs explicit or semi-implicit Euler,
 * velocity Verlet or RK4 by the integrator number, then puts fixed bodies back, advances time,
 * bounces bodies off the box walls, collides and drops escaped bodies. Verlet stores its
 * end-of-step forces with the positions, velocities, masses, charges, laws and pair path they came
 * from. The next step can reuse them when all of these match bit for bit, or correct them when
 * only a few bodies changed.
 */
#include <cmath>
#include <cstring>

#include "physics/force_update.h"
#include "physics/pairs.h"
#include "physics/world.h"

namespace {

// Below this rebound speed a ball stays on the floor instead of bouncing forever.
constexpr double kFloorRestSpeed = 8;

void ReadState(const std::vector<Body>& bodies, std::vector<V2>& pos, std::vector<V2>& vel) {
    const size_t n = bodies.size();
    pos.resize(n);
    vel.resize(n);
    for (size_t i = 0; i < n; ++i) {
        pos[i] = {bodies[i].x, bodies[i].y};
        vel[i] = {bodies[i].vx, bodies[i].vy};
    }
}

void BounceWalls(Body& b, double hw, double hh, double e) {
    if (b.x < b.r - hw) {
        b.x = b.r - hw;
        // Position is clamped either way, but velocity flips only when moving outward, so a body
        // already heading back is not turned around again.
        if (b.vx < 0) b.vx = -e * b.vx;
    } else if (b.x > hw - b.r) {
        b.x = hw - b.r;
        if (b.vx > 0) b.vx = -e * b.vx;
    }
    if (b.y < b.r - hh) {
        b.y = b.r - hh;
        if (b.vy < 0) b.vy = -e * b.vy;
    } else if (b.y > hh - b.r) {
        b.y = hh - b.r;
        if (b.vy > 0) {
            const double v = -e * b.vy;
            // On the y = hh - r side a slow rebound is zeroed: with e = 0.5 and vy = 12, v = -6 is
            // under 8, so the body rests.
            b.vy = std::abs(v) < kFloorRestSpeed ? 0 : v;
        }
    }
}

// Escaped bodies go, and so does any body whose state is no longer a number:
// it could only poison every other body through the forces.
bool LeftTheField(const Body& b) {
    // The test is written as a negated conjunction, so a NaN position, for which every comparison
    // is false, also counts as having left.
    return !(std::abs(b.x) <= kFieldLimit && std::abs(b.y) <= kFieldLimit && std::isfinite(b.vx) &&
             std::isfinite(b.vy));
}

void RemoveEscaped(std::vector<Body>& bodies) {
    size_t kept = 0;
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (LeftTheField(bodies[i])) continue;
        // Compacts in place and keeps the order; no copy happens until the first removal.
        if (kept != i) bodies[kept] = bodies[i];
        ++kept;
    }
    bodies.resize(kept);
}

bool SameBits(const std::vector<V2>& a, const std::vector<V2>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(V2)) == 0;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Drag and the precession term read velocities; every other law reads positions alone.
bool ForcesReadVelocity(const Laws& l) { return l.drag || l.relativity; }

int32_t PathNow(size_t n) {
    return int32_t(n < static_cast<size_t>(kPairPlainBelow) ? PairPath::Plain : CurrentPairPath());
}

// Whether World::accel on these inputs would give exactly the remembered forces.
bool Remembered(const World& w, const std::vector<V2>& pos, const std::vector<V2>& vel) {
    const ForceMemo& m = w.verletEnd;
    // Velocities are compared only when a law reads them. Everything else must match bit for bit,
    // including the pair path, since another path sums in another order.
    return m.path >= 0 && m.path == PathNow(pos.size()) && m.laws == w.laws() && SameBits(m.pos, pos) &&
           (!ForcesReadVelocity(w) || SameBits(m.vel, vel)) && SameBits(m.masses, w.masses) &&
           SameBits(m.charges, w.charges);
}

void Remember(World& w, const std::vector<V2>& pos, const std::vector<V2>& vel, const std::vector<V2>& acc) {
    ForceMemo& m = w.verletEnd;
    m.pos = pos;
    m.vel = vel;
    m.masses = w.masses;
    m.charges = w.charges;
    m.laws = w.laws();
    m.path = PathNow(pos.size());
    m.acc = acc;
}

}  // namespace

void World::step(double dt) {
    if (bodies.empty()) {
        t += dt;
        return;
    }
    const size_t n = bodies.size();
    masses.resize(n);
    charges.resize(n);
    // posKeep holds the start positions so fixed bodies can be put back after whichever integrator
    // moved them.
    posKeep.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Body& b = bodies[i];
        masses[i] = b.m;
        charges[i] = b.q;
        // Radii are set before integrating, so the walls and collisions that follow use the
        // current ones.
        b.r = RuleRadius(b, G, c);
        posKeep[i] = {b.x, b.y};
    }

    // 0 is explicit Euler, 1 is semi-implicit Euler, 2 is Verlet, and any other number is RK4.
    switch (integrator) {
        case 0: euler(dt, false); break;
        case 1: euler(dt, true); break;
        case 2: verlet(dt); break;
        default: rk4(dt); break;
    }

    for (size_t i = 0; i < n; ++i) {
        Body& b = bodies[i];
        if (!b.fixed) continue;
        b.x = posKeep[i].x;
        b.y = posKeep[i].y;
        b.vx = b.vy = 0;
    }
    t += dt;
    if (box) {
        for (Body& b : bodies)
            if (!b.fixed) BounceWalls(b, boxW / 2, boxH / 2, restitution);
    }
    collide();
    RemoveEscaped(bodies);
}

void World::euler(double dt, bool semiImplicit) {
    ReadState(bodies, pos0, vel0);
    accel(pos0, vel0, acc1);
    for (size_t i = 0; i < bodies.size(); ++i) {
        Body& b = bodies[i];
        const double vx = vel0[i].x + acc1[i].x * dt, vy = vel0[i].y + acc1[i].y * dt;
        b.vx = vx;
        b.vy = vy;
        // Semi-implicit Euler moves with the new velocity, explicit Euler with the old one.
        b.x = pos0[i].x + (semiImplicit ? vx : vel0[i].x) * dt;
        b.y = pos0[i].y + (semiImplicit ? vy : vel0[i].y) * dt;
    }
}

void World::verlet(double dt) {
    const size_t n = bodies.size();
    ReadState(bodies, pos0, vel0);
    // Start forces come from the remembered end forces when the inputs match exactly, else from a
    // correction over a few changed bodies, else from a full sum.
    if (Remembered(*this, pos0, vel0))
        acc1 = verletEnd.acc;
    else if (!CorrectRememberedForces(*this, pos0, acc1))
        accel(pos0, vel0, acc1);
    pos1.resize(n);
    vel1.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Body& b = bodies[i];
        b.x = pos0[i].x + vel0[i].x * dt + 0.5 * acc1[i].x * dt * dt;
        b.y = pos0[i].y + vel0[i].y * dt + 0.5 * acc1[i].y * dt * dt;
        pos1[i] = {b.x, b.y};
        // The trial velocity only feeds the velocity-dependent laws (drag, precession).
        vel1[i] = {vel0[i].x + acc1[i].x * dt, vel0[i].y + acc1[i].y * dt};
    }
    accel(pos1, vel1, acc2);
    // Remembers the end-of-step inputs and forces; the next step reuses them only if walls,
    // collisions, anchors and edits left the positions and the rest unchanged.
    Remember(*this, pos1, vel1, acc2);
    for (size_t i = 0; i < n; ++i) {
        // Velocity takes the mean of the start and end accelerations; the trial vel1 served only
        // to evaluate acc2.
        bodies[i].vx = vel0[i].x + 0.5 * (acc1[i].x + acc2[i].x) * dt;
        bodies[i].vy = vel0[i].y + 0.5 * (acc1[i].y + acc2[i].y) * dt;
    }
}

void World::rk4(double dt) {
    const size_t n = bodies.size();
    const double h = dt / 2;
    ReadState(bodies, pos0, vel0);
    for (std::vector<V2>* v : {&pos1, &vel1, &pos2, &vel2, &pos3, &vel3}) v->resize(n);

    accel(pos0, vel0, acc1);
    for (size_t i = 0; i < n; ++i) {
        pos1[i] = {pos0[i].x + vel0[i].x * h, pos0[i].y + vel0[i].y * h};
        vel1[i] = {vel0[i].x + acc1[i].x * h, vel0[i].y + acc1[i].y * h};
    }
    accel(pos1, vel1, acc2);
    for (size_t i = 0; i < n; ++i) {
        pos2[i] = {pos0[i].x + vel1[i].x * h, pos0[i].y + vel1[i].y * h};
        vel2[i] = {vel0[i].x + acc2[i].x * h, vel0[i].y + acc2[i].y * h};
    }
    accel(pos2, vel2, acc3);
    for (size_t i = 0; i < n; ++i) {
        pos3[i] = {pos0[i].x + vel2[i].x * dt, pos0[i].y + vel2[i].y * dt};
        vel3[i] = {vel0[i].x + acc3[i].x * dt, vel0[i].y + acc3[i].y * dt};
    }
    accel(pos3, vel3, acc4);

    // RK4 weights its four stages 1, 2, 2, 1 over dt / 6.
    const double w = dt / 6;
    for (size_t i = 0; i < n; ++i) {
        Body& b = bodies[i];
        b.x = pos0[i].x + w * (vel0[i].x + 2 * vel1[i].x + 2 * vel2[i].x + vel3[i].x);
        b.y = pos0[i].y + w * (vel0[i].y + 2 * vel1[i].y + 2 * vel2[i].y + vel3[i].y);
        b.vx = vel0[i].x + w * (acc1[i].x + 2 * acc2[i].x + 2 * acc3[i].x + acc4[i].x);
        b.vy = vel0[i].y + w * (acc1[i].y + 2 * acc2[i].y + 2 * acc3[i].y + acc4[i].y);
    }
}
