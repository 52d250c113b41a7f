#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "physics/collide.h"
#include "physics/world.h"

namespace {

// Below this distance two centres count as one point and bounce along x.
constexpr double kSamePoint = 1e-9;

std::vector<int32_t> sweepRenumbered;  // DropAbsorbed's scratch: each body's new slot, or -1

// What the sweep reads of a body, packed in sweep order: a crowd's bodies are far apart in
// memory, each with its trail, and the sweep visits every one's neighbours.
struct SweepDisc {
    double x, y, r;
    bool blackHole;
};
std::vector<SweepDisc> sweepDiscs;

// For bodies and for the sweep's packed copies of them alike.
template <class Disc>
bool Overlap(const Disc& a, const Disc& b, double& dx, double& dy) {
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

// Insertion sort is about linear on last call's nearly sorted order, but quadratic on an order
// far from sorted (a body count that changed, a world replaced): past this many moves per body
// the order is sorted afresh.
constexpr size_t kInsertionMovesPerBody = 8;

void SortByLeft(std::vector<int32_t>& order, const std::vector<double>& left) {
    const size_t n = left.size();
    const auto byLeft = [&left](int32_t p, int32_t q) { return left[size_t(p)] < left[size_t(q)]; };
    if (order.size() != n) {
        order.resize(n);
        for (size_t i = 0; i < n; ++i) order[i] = static_cast<int32_t>(i);
        std::sort(order.begin(), order.end(), byLeft);
        return;
    }
    size_t moves = 0;
    for (size_t a = 1; a < n; ++a) {
        const int32_t id = order[a];
        size_t b = a;
        for (; b > 0 && left[order[b - 1]] > left[id]; --b) order[b] = order[b - 1];
        order[b] = id;
        moves += a - b;
        if (moves > kInsertionMovesPerBody * n) {
            std::sort(order.begin(), order.end(), byLeft);
            return;
        }
    }
}

// The sweep's order after the absorbed bodies left the list: the survivors keep their
// places, renumbered, so that the next step's sort starts from a nearly sorted order.
void DropAbsorbed(std::vector<int32_t>& order, const std::vector<uint8_t>& absorbed) {
    if (order.size() != absorbed.size()) return;
    std::vector<int32_t>& renumbered = sweepRenumbered;
    renumbered.resize(absorbed.size());
    int32_t next = 0;
    for (size_t i = 0; i < absorbed.size(); ++i) renumbered[i] = absorbed[i] ? -1 : next++;
    size_t kept = 0;
    for (int32_t id : order)
        if (renumbered[size_t(id)] >= 0) order[kept++] = renumbered[size_t(id)];
    order.resize(kept);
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
    SortByLeft(order, left);
    std::vector<SweepDisc>& discs = sweepDiscs;
    discs.resize(n);
    for (size_t a = 0; a < n; ++a) {
        const Body& b = bodies[size_t(order[a])];
        discs[a] = {b.x, b.y, b.r, b.blackHole};
        left[a] = b.x - b.r;  // now in sweep order
    }
    for (size_t a = 0; a < n; ++a) {
        const SweepDisc& A = discs[a];
        const double right = A.x + A.r;
        // A dense crowd gives each disc dozens of candidates in its strip, overlapping or not
        // in no pattern: tested without a branch each, the exact test alone, which the box
        // test of Overlap never contradicts (|dx| ≥ R makes dx² + dy² ≥ R² in floating point too).
        bool met = false;
        for (size_t b = a + 1; b < n && left[b] < right; ++b) {
            const SweepDisc& B = discs[b];
            const double R = A.r + B.r, dx = B.x - A.x, dy = B.y - A.y;
            met |= (dx * dx + dy * dy < R * R) & (!holesOnly | A.blackHole | B.blackHole);
        }
        if (met) return true;
    }
    return false;
}

// What one overlapping pair does: merges (j is absorbed), bounces or nothing.
// True when j was absorbed.
bool HandlePair(World& w, size_t i, size_t j, double dx, double dy) {
    Body& a = w.bodies[i];
    Body& b = w.bodies[j];
    if (a.blackHole || b.blackHole || w.collisions == 2) {
        if (b.m > a.m) std::swap(a, b);
        Merge(a, b, w.G, w.c);
        return true;
    }
    if (w.collisions != 0) Bounce(a, b, dx, dy, w.restitution);
    return false;
}

// The all-pairs scan from pair (i0, j0) on, in index order, each pair seen in the
// state the earlier pairs left. True when a body was absorbed.
bool ScanPairs(World& w, size_t i0, size_t j0, std::vector<uint8_t>& absorbed) {
    const size_t n = w.bodies.size();
    bool merged = false;
    for (size_t i = i0; i < n; ++i) {
        if (absorbed[i]) continue;
        for (size_t j = i == i0 ? j0 : i + 1; j < n; ++j) {
            if (absorbed[j]) continue;
            double dx, dy;
            if (!Overlap(w.bodies[i], w.bodies[j], dx, dy)) continue;
            if (HandlePair(w, i, j, dx, dy)) absorbed[j] = 1, merged = true;
        }
    }
    return merged;
}

// A body the grid can hold has a finite centre and radius, a radius not negative
// and cell numbers well inside int64_t; anything else leaves the rest of the scan to ScanPairs.
constexpr double kMaxCellIndex = 1e15;
// A box over more cells than this (a star among dust) is kept on a list of its own
// that every query reads, instead of in each of its cells.
constexpr int64_t kMaxCellsPerBox = 64;

// The bodies' boxes [x − r, x + r] × [y − r, y + r] filed under every grid cell they
// cover, in a hashed table of cell lists, so that the bodies a box may touch are
// found without looking at the others. Entries are body slots; a body that moves
// is filed again.
class ContactGrid {
public:
    // False when some body cannot be filed.
    bool Build(const std::vector<Body>& bodies) {
        const size_t n = bodies.size();
        double sumR = 0;
        for (const Body& b : bodies) sumR += b.r;
        cell_ = std::max(2 * sumR / double(n), 1.0);
        if (!std::isfinite(cell_)) return false;
        size_t buckets = 64;
        while (buckets < 2 * n) buckets *= 2;
        if (lists_.size() < buckets) lists_.resize(buckets);
        mask_ = buckets - 1;
        for (size_t k = 0; k <= mask_; ++k) lists_[k].clear();
        large_.clear();
        boxes_.resize(n);
        for (size_t i = 0; i < n; ++i)
            if (!File(bodies[i], int32_t(i))) return false;
        return true;
    }

    // Takes the slot out of the cells it was filed under; false when it cannot be filed again.
    bool Move(const Body& b, int32_t slot, bool gone) {
        const auto takeOut = [slot](std::vector<int32_t>& list) {
            for (int32_t& e : list) {
                if (e != slot) continue;
                e = list.back();
                list.pop_back();
                return;
            }
        };
        const CellBox& box = boxes_[size_t(slot)];
        if (box.large)
            takeOut(large_);
        else
            ForCells(box, takeOut);
        return gone || File(b, slot);
    }

    // The lowest slot above `after`, not marked `absorbed`, whose body overlaps body i, with
    // their offsets in dx, dy; bodies.size() when there is none. The slots filed under the
    // cells i's box covers (and the large boxes) are all the bodies i may touch; the lowest
    // that does is kept, in whatever order the cells give them.
    size_t FirstOverlap(const std::vector<Body>& bodies, size_t i, size_t after, const std::vector<uint8_t>& absorbed,
                        double& dx, double& dy) const {
        const Body& b = bodies[i];
        size_t met = bodies.size();
        CellBox box;
        if (!BoxOf(b, box)) return met;
        if (box.large) {
            // A box over many cells meets more bodies than the cells would save: every one is a candidate.
            for (size_t e = after + 1; e < bodies.size(); ++e)
                if (!absorbed[e] && Overlap(b, bodies[e], dx, dy)) return e;
            return met;
        }
        const auto take = [&](const std::vector<int32_t>& list) {
            for (int32_t slot : list) {
                const size_t e = size_t(slot);
                double ex, ey;
                if (e <= after || e >= met || absorbed[e] || !Overlap(b, bodies[e], ex, ey)) continue;
                met = e;
                dx = ex, dy = ey;
            }
        };
        ForCells(box, take);
        take(large_);
        return met;
    }

private:
    struct CellBox {
        int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool large = false;  // on large_ rather than in its cells
    };

    bool BoxOf(const Body& b, CellBox& box) const {
        if (!(b.r >= 0) || !std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.r)) return false;
        const double l = std::floor((b.x - b.r) / cell_), r = std::floor((b.x + b.r) / cell_);
        const double t = std::floor((b.y - b.r) / cell_), btm = std::floor((b.y + b.r) / cell_);
        for (double v : {l, r, t, btm})
            if (!(std::abs(v) < kMaxCellIndex)) return false;
        box = {int64_t(l), int64_t(t), int64_t(r), int64_t(btm)};
        box.large = (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1) > kMaxCellsPerBox;
        return true;
    }

    bool File(const Body& b, int32_t slot) {
        CellBox& box = boxes_[size_t(slot)];
        if (!BoxOf(b, box)) {
            box = CellBox{};
            return false;
        }
        if (box.large)
            large_.push_back(slot);
        else
            ForCells(box, [slot](std::vector<int32_t>& list) { list.push_back(slot); });
        return true;
    }

    template <typename Fn>
    void ForCells(const CellBox& box, Fn fn) {
        for (int64_t y = box.y0; y <= box.y1; ++y)
            for (int64_t x = box.x0; x <= box.x1; ++x) fn(lists_[Bucket(x, y)]);
    }
    template <typename Fn>
    void ForCells(const CellBox& box, Fn fn) const {
        for (int64_t y = box.y0; y <= box.y1; ++y)
            for (int64_t x = box.x0; x <= box.x1; ++x) fn(lists_[Bucket(x, y)]);
    }

    size_t Bucket(int64_t x, int64_t y) const {
        const uint64_t h = uint64_t(x) * 0x9E3779B97F4A7C15ull ^ uint64_t(y) * 0xC2B2AE3D27D4EB4Full;
        return size_t(h >> 20) & mask_;
    }

    double cell_ = 1;
    size_t mask_ = 0;
    std::vector<std::vector<int32_t>> lists_;
    std::vector<CellBox> boxes_;
    std::vector<int32_t> large_;
};

ContactGrid contactGrid;  // reused from step to step

// The all-pairs scan's result with the partners found through the grid: row i
// asks for the bodies near its box above the last partner it met, takes the
// first that overlaps, and asks again after each contact, since the contact
// moved both bodies. Pairs are thus met in the scan's order with the same states,
// so merges and bounces come out bit for bit as the scan's.
bool ScanNearPairs(World& w, std::vector<uint8_t>& absorbed) {
    if (!contactGrid.Build(w.bodies)) return ScanPairs(w, 0, 1, absorbed);
    const size_t n = w.bodies.size();
    bool merged = false;
    for (size_t i = 0; i < n; ++i) {
        if (absorbed[i]) continue;
        size_t after = i;
        for (;;) {
            double dx = 0, dy = 0;
            const size_t met = contactGrid.FirstOverlap(w.bodies, i, after, absorbed, dx, dy);
            if (met == n) break;
            const bool gone = HandlePair(w, i, met, dx, dy);
            if (gone) absorbed[met] = 1, merged = true;
            const bool filed =
                contactGrid.Move(w.bodies[i], int32_t(i), false) && contactGrid.Move(w.bodies[met], int32_t(met), gone);
            if (!filed) return ScanPairs(w, i, met + 1, absorbed) || merged;
            after = met;
        }
    }
    return merged;
}

}  // namespace

namespace {

void Collide(World& w, bool throughGrid) {
    std::vector<Body>& bodies = w.bodies;
    const size_t n = bodies.size();
    if (n < 2) return;
    bool anyHole = false;
    for (const Body& b : bodies) anyHole = anyHole || b.blackHole;
    if (w.collisions == 0 && !anyHole) return;
    // Most steps have no contact at all: find that out in about linear time.
    if (!AnyOverlap(bodies, w.collisions == 0, w.sweepOrder, w.sweepLeft)) return;

    w.absorbed.assign(n, 0);
    const bool merged = throughGrid ? ScanNearPairs(w, w.absorbed) : ScanPairs(w, 0, 1, w.absorbed);
    if (!merged) return;
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (w.absorbed[i]) continue;
        if (kept != i) bodies[kept] = bodies[i];
        ++kept;
    }
    bodies.resize(kept);
    DropAbsorbed(w.sweepOrder, w.absorbed);
}

}  // namespace

void World::collide() { Collide(*this, true); }

void CollideByAllPairs(World& w) { Collide(w, false); }
