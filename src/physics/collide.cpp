#include <cmath>
#include <utility>

#include "physics/world.h"

namespace {

// Below this distance two centres count as one point and bounce along x.
constexpr double kSamePoint = 1e-9;

bool Overlap(const Body& a, const Body& b, double& dx, double& dy) {
    const double R = a.r + b.r;
    dx = b.x - a.x;
    dy = b.y - a.y;
    if (dx >= R || dx <= -R || dy >= R || dy <= -R) return false;
    return dx * dx + dy * dy < R * R;
}

// Share of the separation and of the impulse that each body takes, in
// proportion to its inverse mass. A massless body has an infinite inverse mass;
// the limit then gives it everything, which keeps the arithmetic finite.
bool BounceShares(const Body& a, const Body& b, double& fa, double& fb) {
    const double wa = a.fixed ? 0 : 1 / a.m, wb = b.fixed ? 0 : 1 / b.m;
    if (std::isinf(wa) || std::isinf(wb)) {
        fa = std::isinf(wa) ? (std::isinf(wb) ? 0.5 : 1.0) : 0.0;
        fb = 1 - fa;
        return true;
    }
    const double W = wa + wb;
    if (!(W > 0)) return false;
    fa = wa / W;
    fb = wb / W;
    return true;
}

void Bounce(Body& a, Body& b, double dx, double dy, double e) {
    double d = std::sqrt(dx * dx + dy * dy);
    double nx = 1, ny = 0;
    if (d < kSamePoint) {
        d = 0;
    } else {
        nx = dx / d;
        ny = dy / d;
    }
    double fa, fb;
    if (!BounceShares(a, b, fa, fb)) return;
    const double o = a.r + b.r - d;
    a.x -= nx * o * fa;
    a.y -= ny * o * fa;
    b.x += nx * o * fb;
    b.y += ny * o * fb;
    const double vn = (b.vx - a.vx) * nx + (b.vy - a.vy) * ny;
    if (vn < 0) {
        // J·w_A = −(1 + e)·v_n·w_A/W, written with the shares.
        const double dv = -(1 + e) * vn;
        a.vx -= dv * fa * nx;
        a.vy -= dv * fa * ny;
        b.vx += dv * fb * nx;
        b.vy += dv * fb * ny;
    }
}

// s survives and absorbs x; the caller has put the heavier body in s.
void Merge(Body& s, const Body& x, double G, double c) {
    const double M = s.m + x.m;
    if (s.fixed || x.fixed) {
        if (x.fixed && !s.fixed) {
            s.x = x.x;
            s.y = x.y;
            s.fixed = true;
        }
        s.vx = s.vy = 0;
    } else if (M != 0) {
        // Two massless bodies have no centre of mass: the survivor then keeps its own state.
        s.vx = (s.m * s.vx + x.m * x.vx) / M;
        s.vy = (s.m * s.vy + x.m * x.vy) / M;
        s.x = (s.m * s.x + x.m * x.x) / M;
        s.y = (s.m * s.y + x.m * x.y) / M;
    }
    const double rs = s.r, rx = x.r;
    s.q += x.q;
    s.m = M;
    s.blackHole = s.blackHole || x.blackHole;
    s.manualSize = s.manualSize || x.manualSize;
    // clang-format off
    if (s.blackHole) s.r = HorizonRadius(M, G, c);
    else if (s.manualSize) s.r = std::cbrt(rs * rs * rs + rx * rx * rx);
    else s.r = MassRadius(M);
    // clang-format on
}

// Sweep along x over bodies sorted by left edge: true as soon as two discs overlap
// (with holesOnly, two discs of which one is a black hole: the only contacts that
// act when collisions are off).
// Bodies move little between steps, so last call's order is nearly sorted and the
// insertion sort runs in about linear time. Answers true whenever it cannot be sure
// (negative radii or coordinates that are not numbers), leaving those worlds to the
// full pair loop.
bool AnyOverlap(const std::vector<Body>& bodies, bool holesOnly, std::vector<int32_t>& order,
                std::vector<double>& left) {
    const size_t n = bodies.size();
    left.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Body& b = bodies[i];
        if (!(b.r >= 0) || !std::isfinite(b.x - b.r) || !std::isfinite(b.x + b.r)) return true;
        left[i] = b.x - b.r;
    }
    if (order.size() != n) {
        order.resize(n);
        for (size_t i = 0; i < n; ++i) order[i] = static_cast<int32_t>(i);
    }
    for (size_t a = 1; a < n; ++a) {
        const int32_t id = order[a];
        size_t b = a;
        for (; b > 0 && left[order[b - 1]] > left[id]; --b) order[b] = order[b - 1];
        order[b] = id;
    }
    for (size_t a = 0; a < n; ++a) {
        const Body& A = bodies[order[a]];
        const double right = A.x + A.r;
        for (size_t b = a + 1; b < n && left[order[b]] < right; ++b) {
            const Body& B = bodies[order[b]];
            if (holesOnly && !A.blackHole && !B.blackHole) continue;
            double dx, dy;
            if (Overlap(A, B, dx, dy)) return true;
        }
    }
    return false;
}

}  // namespace

void World::collide() {
    const size_t n = bodies.size();
    if (n < 2) return;
    bool anyHole = false;
    for (const Body& b : bodies) anyHole = anyHole || b.blackHole;
    if (collisions == 0 && !anyHole) return;
    // Most steps have no contact at all: find that out in about linear time.
    if (!AnyOverlap(bodies, collisions == 0, sweepOrder, sweepLeft)) return;

    absorbed.assign(n, 0);
    bool merged = false;
    for (size_t i = 0; i < n; ++i) {
        if (absorbed[i]) continue;
        for (size_t j = i + 1; j < n; ++j) {
            if (absorbed[j]) continue;
            Body& a = bodies[i];
            Body& b = bodies[j];
            double dx, dy;
            if (!Overlap(a, b, dx, dy)) continue;
            if (a.blackHole || b.blackHole || collisions == 2) {
                if (b.m > a.m) std::swap(a, b);
                Merge(a, b, G, c);
                absorbed[j] = 1;
                merged = true;
            } else if (collisions != 0) {
                Bounce(a, b, dx, dy, restitution);
            }
        }
    }
    if (!merged) return;
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (absorbed[i]) continue;
        if (kept != i) bodies[kept] = bodies[i];
        ++kept;
    }
    bodies.resize(kept);
}
