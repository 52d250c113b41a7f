#include "physics/orbit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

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

namespace {

// Spheres of influence are worked out for the strongest pulls on the body only,
// so that a crowd costs a bounded amount per body.
constexpr int32_t kInfluenceCandidates = 8;
constexpr double kInfluenceExponent = 0.4;
// Two bodies count as a pair round which b turns when they are this close to
// each other compared with b's distance to their barycentre.
constexpr double kPairSpread = 0.5;
// ...and when the lighter holds at least this share of the heavier's mass: a star's planet is no pair.
constexpr double kPairMassShare = 0.1;
constexpr double kApproximateSoftenings = 10;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kTurnStep = std::numbers::pi / 2;

double Dist2(const Body& a, const Body& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// The heavier body that pulls o hardest (m/d²), or null for the heaviest.
const Body* HeavierPuller(const World& w, const Body& o) {
    const Body* best = nullptr;
    double bestPull = 0;
    for (const Body& p : w.bodies) {
        const double d2 = Dist2(p, o);
        if (!(p.m > o.m) || !(d2 > 0)) continue;
        if (p.m / d2 > bestPull) {
            bestPull = p.m / d2;
            best = &p;
        }
    }
    return best;
}

double InfluenceRadius(const World& w, const Body& o) {
    const Body* p = HeavierPuller(w, o);
    if (!p) return HUGE_VAL;
    return std::sqrt(Dist2(*p, o)) * std::pow(o.m / p->m, kInfluenceExponent);
}

// The bodies at least as heavy as b that pull it hardest, strongest first.
std::vector<const Body*> Candidates(const World& w, const Body& b) {
    std::vector<std::pair<double, const Body*>> pulls;
    for (const Body& o : w.bodies) {
        const double d2 = Dist2(o, b);
        if (o.id == b.id || !(o.m >= b.m) || !(o.m > 0) || !(d2 > 0)) continue;
        pulls.push_back({o.m / d2, &o});
    }
    const size_t kept = std::min<size_t>(pulls.size(), kInfluenceCandidates);
    std::partial_sort(pulls.begin(), pulls.begin() + long(kept), pulls.end(),
                      [](const auto& p, const auto& q) { return p.first > q.first; });
    std::vector<const Body*> out;
    for (size_t i = 0; i < kept; ++i) out.push_back(pulls[i].second);
    return out;
}

OrbitReference OfBody(const Body& o) { return OrbitReference{o.id, false, 0, 0, o.m, o.x, o.y, o.vx, o.vy}; }

bool BoundPair(const World& w, const Body& p, const Body& q) {
    const double dvx = p.vx - q.vx, dvy = p.vy - q.vy;
    return 0.5 * (dvx * dvx + dvy * dvy) - w.G * (p.m + q.m) / std::sqrt(Dist2(p, q)) < 0;
}

// The pair's barycentre when r and its nearest fellow candidate are close and bound.
OrbitReference WithPartner(const World& w, const Body& b, const Body& r, const std::vector<const Body*>& cands) {
    const Body* q = nullptr;
    for (const Body* c : cands) {
        const bool comparable = std::min(c->m, r.m) >= kPairMassShare * std::max(c->m, r.m);
        if (c != &r && comparable && (!q || Dist2(*c, r) < Dist2(*q, r))) q = c;
    }
    if (!q) return OfBody(r);
    const double M = r.m + q->m;
    OrbitReference pair{kPairReference,
                        false,
                        r.id,
                        q->id,
                        M,
                        (r.m * r.x + q->m * q->x) / M,
                        (r.m * r.y + q->m * q->y) / M,
                        (r.m * r.vx + q->m * q->vx) / M,
                        (r.m * r.vy + q->m * q->vy) / M};
    const double toBary = std::hypot(b.x - pair.x, b.y - pair.y);
    if (std::sqrt(Dist2(r, *q)) < kPairSpread * toBary && BoundPair(w, r, *q)) return pair;
    return OfBody(r);
}

}  // namespace

OrbitReference InfluenceReference(const World& w, const Body& b) {
    const std::vector<const Body*> cands = Candidates(w, b);
    if (cands.empty()) {
        OrbitReference none;
        none.dominant = w.bodies.size() > 1;
        return none;
    }
    const Body* best = nullptr;
    double bestRadius = HUGE_VAL;
    for (const Body* o : cands) {
        const double radius = InfluenceRadius(w, *o);
        // Candidates come strongest first: among equal spheres (the heaviest bodies) the strongest pull wins.
        if (std::sqrt(Dist2(*o, b)) < radius && (!best || radius < bestRadius)) {
            best = o;
            bestRadius = radius;
        }
    }
    if (!best) best = cands.front();
    return WithPartner(w, b, *best, cands);
}

OrbitReference ChosenReference(const World& w, const Body& b, int32_t refId) {
    const Body* o = FindBody(w, refId);
    if (!o || o->id == b.id) return OrbitReference{};
    return OfBody(*o);
}

const Body* ReferenceBody(const World& w, const Body& b) {
    const OrbitReference ref = InfluenceReference(w, b);
    return FindBody(w, ref.id == kPairReference ? ref.pairA : ref.id);
}

OrbitElements OrbitAround(const World& w, const Body& b, const OrbitReference& ref) {
    OrbitElements out;
    if (ref.id == 0) return out;
    out.refId = ref.id;
    const double rx = b.x - ref.x, ry = b.y - ref.y;
    const double vx = b.vx - ref.vx, vy = b.vy - ref.vy;
    const double mu = w.G * (ref.m + b.m);
    const double r = std::sqrt(rx * rx + ry * ry);
    out.mu = mu;
    out.approximate = r < kApproximateSoftenings * w.softening;
    const double energy = 0.5 * (vx * vx + vy * vy) - mu / r;
    // Written so that a constant that is not a number gives an open orbit.
    if (!(energy < 0)) return out;
    const double h = rx * vy - ry * vx;
    out.closed = true;
    out.a = -mu / (2 * energy);
    // Rounding can push a circular orbit's 1 + 2εh²/μ² just below zero.
    out.e = std::sqrt(std::max(0.0, 1 + 2 * energy * h * h / (mu * mu)));
    out.period = kTwoPi * std::sqrt(out.a * out.a * out.a / mu);
    return out;
}

OrbitElements OsculatingOrbit(const World& w, const Body& b) { return OrbitAround(w, b, InfluenceReference(w, b)); }

void TimeTurn(TurnClock& c, const World& w, const Body& b, const OrbitReference& ref) {
    const double angle = std::atan2(b.y - ref.y, b.x - ref.x);
    const double turned = std::remainder(angle - c.angle, kTwoPi);
    const bool same = c.bodyId == b.id && c.refId == ref.id && ref.id != 0 && w.t >= c.lastT;
    if (!same || !(std::abs(turned) <= kTurnStep)) {
        c = TurnClock{b.id, ref.id, w.t, angle, 0, w.t, 0};
        return;
    }
    c.swept += turned;
    if (std::abs(c.swept) >= kTwoPi) {
        // The full turn ended between the two looks: in proportion to the angle past it.
        const double past = (std::abs(c.swept) - kTwoPi) / std::abs(turned);
        const double end = w.t - past * (w.t - c.lastT);
        c.lastTurn = end - c.turnStart;
        c.turnStart = end;
        c.swept -= std::copysign(kTwoPi, c.swept);
    }
    c.lastT = w.t;
    c.angle = angle;
}
