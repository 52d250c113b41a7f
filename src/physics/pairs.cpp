/*
 * Sums the pair accelerations and pair potential energy of a world, either with a plain
 * pair-by-pair loop or by copying the state into padded structure-of-arrays scratch and running
 * row kernels chosen by PairPath. AddPairAccel fills w.pairs through FillPairArrays and runs the
 * rows. From kPairPartsFrom bodies on, the rows are cut at PairSplitRow into two parts whose
 * accumulators are separate, and those accumulators are then added into `out`. AddPairPotential
 * does the same with the calling thread's own arrays. The chosen path is kept in file-level state
 * and picked on the first CurrentPairPath call unless SetPairPath came first.
 */
#include "physics/pairs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "physics/pair_kernels.h"
#include "physics/pair_parts.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A pair whose softened squared distance is 0 (coincident bodies without
// softening) or not finite (a partner flung to infinity) exerts no force.
inline bool PairCounts(double s) { return s > 0 && s < kInf; }

// A zero speed of light (only a scene file can hold one) gives the precession term
// no finite value; it is then left out rather than turning every body into NaN.
inline bool PrecessionOn(const World& w) { return w.gravity && w.relativity && std::isfinite(3 / (w.c * w.c)); }

// Pair by pair in list order, one square root per pair: the reference the
// other paths are checked against, and the fastest for a handful of bodies.
void PlainPairs(const World& w, const std::vector<V2>& pos, const std::vector<V2>& vel, std::vector<V2>& out) {
    const size_t n = pos.size();
    const double eps2 = w.softening * w.softening;
    const bool grav = w.gravity, rel = PrecessionOn(w), coul = w.coulomb;
    const double G = w.G, k = w.k, c2 = w.c * w.c;
    const double* m = w.masses.data();
    const double* q = w.charges.data();
    for (size_t i = 0; i + 1 < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            const double dx = pos[j].x - pos[i].x, dy = pos[j].y - pos[i].y;
            const double s = dx * dx + dy * dy + eps2;
            if (!PairCounts(s)) continue;
            // w3 is s^(−3/2); multiplied by dx it gives a 1/r² pull along the line from i to j.
            // For example, dx = 3, dy = 4 and no softening give s = 25, wInv = 0.2 and w3 = 0.008.
            const double wInv = 1 / std::sqrt(s), w3 = wInv / s;
            double ai = 0, aj = 0;
            if (grav) {
                ai = m[j] * G * w3;
                aj = m[i] * G * w3;
                if (rel) {
                    // h is the 2D cross product of relative position and relative velocity. p·wInv
                    // equals w3·(3/c²)·h²/s, the same precession factor PairCoefs builds.
                    const double h = dx * (vel[j].y - vel[i].y) - dy * (vel[j].x - vel[i].x);
                    const double p = 3 * G * h * h / (c2 * s * s);
                    ai += m[j] * p * wInv;
                    aj += m[i] * p * wInv;
                }
            }
            if (coul) {
                // Like charges give a negative e, which pushes i away from j along dx.
                const double e = -k * q[i] * q[j] * w3;
                ai += e * SafeInverseMass(m[i]);
                aj += e * SafeInverseMass(m[j]);
            }
            // dx points from i to j, so i moves along it and j against it.
            out[i].x += ai * dx;
            out[i].y += ai * dy;
            out[j].x -= aj * dx;
            out[j].y -= aj * dy;
        }
    }
}

// Copies the state into the world's structure-of-arrays scratch, padded so that
// the vector loops never need a scalar tail; grows the arrays only when n does.
PairArrays FillPairArrays(World& w, const std::vector<V2>& pos, const std::vector<V2>& vel) {
    PairScratch& p = w.pairs;
    const size_t n = pos.size(), padded = n + kPairPad;
    // resize reallocates only when padded exceeds capacity, so repeated calls with the same n
    // reuse storage.
    for (std::vector<double>* v : {&p.x, &p.y, &p.vx, &p.vy, &p.gm, &p.q, &p.cq, &p.ax, &p.ay}) v->resize(padded);
    const bool coul = w.coulomb;
    const double G = w.gravity ? w.G : 0.0;
    for (size_t i = 0; i < n; ++i) {
        p.x[i] = pos[i].x;
        p.y[i] = pos[i].y;
        p.vx[i] = vel[i].x;
        p.vy[i] = vel[i].y;
        // With gravity off G is 0, so every gm is 0.
        p.gm[i] = G * w.masses[i];
        p.q[i] = coul ? w.charges[i] : 0.0;
        // Folds −k·q_i/m_i into one coefficient, so a pair's Coulomb term on i is just
        // w3·cq_i·q_j.
        p.cq[i] = coul ? -w.k * w.charges[i] * SafeInverseMass(w.masses[i]) : 0.0;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Pad lanes get NaN positions and zero coefficients. In PairCoefs a NaN squared distance fails
    // PairCounts.
    std::fill(p.x.begin() + n, p.x.end(), nan);
    std::fill(p.y.begin() + n, p.y.end(), nan);
    for (std::vector<double>* v : {&p.vx, &p.vy, &p.gm, &p.q, &p.cq}) std::fill(v->begin() + n, v->end(), 0.0);
    // Cleared over the whole padded length because every path adds into these arrays.
    std::fill(p.ax.begin(), p.ax.end(), 0.0);
    std::fill(p.ay.begin(), p.ay.end(), 0.0);

    PairArrays a;
    a.n = n;
    a.x = p.x.data();
    a.y = p.y.data();
    a.vx = p.vx.data();
    a.vy = p.vy.data();
    a.gm = p.gm.data();
    a.q = p.q.data();
    a.cq = p.cq.data();
    a.ax = p.ax.data();
    a.ay = p.ay.data();
    a.eps2 = w.softening * w.softening;
    a.gravity = w.gravity;
    a.relativity = PrecessionOn(w);
    a.coulomb = w.coulomb;
    // With c = 0 this is infinite, but relativity is then false, so relK is never read.
    a.relK = 3 / (w.c * w.c);
    return a;
}

// The coefficients of one pair with the lanes' formulas: for body i,
// G·m_j·w³·(1 + (3/c²)·h²/s) from gravity and precession, plus w³·q_j·(−k·q_i/m_i).
struct PairCoef {
    double ai = 0, aj = 0;
};
inline bool PairCoefs(const PairArrays& a, size_t i, size_t j, double dx, double dy, PairCoef& c) {
    const double s = dx * dx + dy * dy + a.eps2;
    if (!PairCounts(s)) return false;
    // w·w·w instead of PlainPairs' wInv/s, so the two paths may differ in the last bits.
    const double w = 1 / std::sqrt(s), w3 = w * w * w;
    if (a.gravity) {
        double f = w3;
        if (a.relativity) {
            const double hw = (dx * (a.vy[j] - a.vy[i]) - dy * (a.vx[j] - a.vx[i])) * w;
            // This equals w3·(1 + relK·h²/s), because hw² = h²/s.
            f = w3 + w3 * a.relK * hw * hw;
        }
        c.ai = f * a.gm[j];
        c.aj = f * a.gm[i];
    }
    if (a.coulomb) {
        c.ai += w3 * a.cq[i] * a.q[j];
        c.aj += w3 * a.q[i] * a.cq[j];
    }
    return true;
}

// Rows per block in the portable loop. PairSplitRow keeps both parts starting on a multiple of 4.
constexpr size_t kPortableRows = 4;

void PairRows(PairPath path, const PairArrays& a, size_t begin, size_t end) {
    switch (path) {
        case PairPath::Avx512: PairRowsAvx512(a, begin, end); break;
        case PairPath::Avx2: PairRowsAvx2(a, begin, end); break;
        case PairPath::Simd128: PairRowsSimd128(a, begin, end); break;
        // The default case covers Portable. Plain never gets here because the callers handle it
        // first.
        default: PairRowsPortable(a, begin, end); break;
    }
}

double PotentialRows(PairPath path, const PotentialArrays& a, size_t begin, size_t end) {
    switch (path) {
        case PairPath::Avx512: return PotentialRowsAvx512(a, begin, end);
        case PairPath::Avx2: return PotentialRowsAvx2(a, begin, end);
        case PairPath::Simd128: return PotentialRowsSimd128(a, begin, end);
        default: return PotentialRowsPortable(a, begin, end);
    }
}

// Pair by pair in list order onto `ep`: the reference the vector sums are checked against.
double PlainPotential(const World& w, double ep) {
    const std::vector<Body>& bodies = w.bodies;
    const double eps2 = w.softening * w.softening;
    for (size_t i = 0; i + 1 < bodies.size(); ++i) {
        const Body& a = bodies[i];
        for (size_t j = i + 1; j < bodies.size(); ++j) {
            const Body& b = bodies[j];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double D = std::sqrt(dx * dx + dy * dy + eps2);
            // Matches the force model, which ignores a pair at zero softened distance.
            if (!(D > 0)) continue;
            if (w.gravity) ep -= w.G * a.m * b.m / D;
            if (w.coulomb) ep += w.k * a.q * b.q / D;
        }
    }
    return ep;
}

// The energy's structure-of-arrays copy. World::energy is const and the measures
// export calls it on worlds of its own, so the storage is the calling thread's.
PotentialArrays FillPotentialArrays(const World& w) {
    // The storage is kept per thread and reused from call to call, so the returned pointers stay
    // valid only until that thread's next call.
    thread_local std::vector<double> x, y, gm, m, kq, q;
    const size_t n = w.bodies.size(), padded = n + kPairPad;
    for (std::vector<double>* v : {&x, &y, &gm, &m, &kq, &q}) v->resize(padded);
    for (size_t i = 0; i < n; ++i) {
        const Body& b = w.bodies[i];
        x[i] = b.x;
        y[i] = b.y;
        gm[i] = w.gravity ? w.G * b.m : 0.0;
        m[i] = w.gravity ? b.m : 0.0;
        kq[i] = w.coulomb ? w.k * b.q : 0.0;
        q[i] = w.coulomb ? b.q : 0.0;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::fill(x.begin() + n, x.end(), nan);
    std::fill(y.begin() + n, y.end(), nan);
    for (std::vector<double>* v : {&gm, &m, &kq, &q}) std::fill(v->begin() + n, v->end(), 0.0);
    PotentialArrays a;
    a.n = n;
    a.x = x.data();
    a.y = y.data();
    a.gm = gm.data();
    a.m = m.data();
    a.kq = kq.data();
    a.q = q.data();
    a.eps2 = w.softening * w.softening;
    return a;
}

PairPath g_pairPath = PairPath::Plain;
bool g_pairPathChosen = false;

}  // namespace

// m = 0 gives an infinite inverse, and m = NaN gives NaN; both return 0.
double SafeInverseMass(double m) {
    const double inv = 1 / m;
    return std::isfinite(inv) ? inv : 0.0;
}

void PairOne(const PairArrays& a, size_t i, size_t j) {
    const double dx = a.x[j] - a.x[i], dy = a.y[j] - a.y[i];
    PairCoef c;
    if (!PairCoefs(a, i, j, dx, dy, c)) return;
    a.ax[i] += c.ai * dx;
    a.ay[i] += c.ai * dy;
    a.ax[j] -= c.aj * dx;
    a.ay[j] -= c.aj * dy;
}

// The blocked order of the vector kernels in plain C++, for processors without them.
void PairRowsPortable(const PairArrays& a, size_t begin, size_t end) {
    // Blocks of up to four rows. The i0 + 1 < a.n test stops at the last body, which has no later
    // partner. For example, begin 0 and end 10 give blocks at 0, 4 and 8 with 4, 4 and 2 rows.
    for (size_t i0 = begin; i0 < end && i0 + 1 < a.n; i0 += kPortableRows) {
        const size_t rows = std::min(kPortableRows, end - i0);
        // Pairs inside the block are done first, one at a time, because the column loop below
        // starts after the block.
        for (size_t p = i0; p + 1 < i0 + rows; ++p)
            for (size_t q = p + 1; q < i0 + rows; ++q) PairOne(a, p, q);
        double accX[kPortableRows] = {}, accY[kPortableRows] = {};
        for (size_t j = i0 + rows; j < a.n; ++j) {
            // Each later body j collects its share from all rows of the block in jx and jy and is
            // written once. The rows' shares wait in accX and accY until the block ends.
            double jx = 0, jy = 0;
            for (size_t r = 0; r < rows; ++r) {
                const size_t i = i0 + r;
                const double dx = a.x[j] - a.x[i], dy = a.y[j] - a.y[i];
                PairCoef c;
                if (!PairCoefs(a, i, j, dx, dy, c)) continue;
                accX[r] += c.ai * dx;
                accY[r] += c.ai * dy;
                jx -= c.aj * dx;
                jy -= c.aj * dy;
            }
            a.ax[j] += jx;
            a.ay[j] += jy;
        }
        for (size_t r = 0; r < rows; ++r) {
            a.ax[i0 + r] += accX[r];
            a.ay[i0 + r] += accY[r];
        }
    }
}

double PotentialRowsPortable(const PotentialArrays& a, size_t begin, size_t end) {
    double sum = 0;
    // Each row is summed on its own before it is added, a fixed order that does not depend on the
    // part cut.
    for (size_t i = begin; i < end && i + 1 < a.n; ++i) {
        double row = 0;
        for (size_t j = i + 1; j < a.n; ++j) row += PotentialOne(a, i, j);
        sum += row;
    }
    return sum;
}

bool PairPathSupported(PairPath path) {
    switch (path) {
        case PairPath::Plain:
        case PairPath::Portable: return true;
        case PairPath::Avx2: return CpuHasAvx2();
        case PairPath::Avx512: return CpuHasAvx512();
        case PairPath::Simd128: return HasSimd128();
    }
    // Reached only for a value outside the enum.
    return false;
}

PairPath BestPairPath() {
    // Widest lanes first. Portable is always supported, so the loop returns before Plain.
    for (PairPath p : {PairPath::Avx512, PairPath::Avx2, PairPath::Simd128, PairPath::Portable})
        if (PairPathSupported(p)) return p;
    return PairPath::Plain;
}

void SetPairPath(PairPath path) {
    g_pairPath = PairPathSupported(path) ? path : BestPairPath();
    // Marking the choice stops CurrentPairPath from replacing it with its own lazy default.
    g_pairPathChosen = true;
}

PairPath CurrentPairPath() {
    if (!g_pairPathChosen) SetPairPath(BestPairPath());
    return g_pairPath;
}

const char* PairPathName(PairPath path) {
    switch (path) {
        case PairPath::Plain: return "plain";
        case PairPath::Portable: return "portable";
        case PairPath::Avx2: return "avx2";
        case PairPath::Avx512: return "avx512";
        case PairPath::Simd128: return "simd128";
    }
    return "?";
}

void AddPairAccel(World& w, PairPath path, const std::vector<V2>& pos, const std::vector<V2>& vel,
                  std::vector<V2>& out) {
    // `out` must hold n entries; every path adds to it and never overwrites.
    if (path == PairPath::Plain) {
        PlainPairs(w, pos, vel, out);
        return;
    }
    const size_t n = pos.size();
    const PairArrays a = FillPairArrays(w, pos, vel);
    if (n < kPairPartsFrom) {
        PairRows(path, a, 0, n);
        for (size_t i = 0; i < n; ++i) {
            out[i].x += a.ax[i];
            out[i].y += a.ay[i];
        }
        return;
    }
    // The second part sums into arrays of its own; the parts meet in one fixed order below.
    PairScratch& p = w.pairs;
    // assign zeroes the arrays on each call, since the second part only adds into them.
    p.ax2.assign(n + kPairPad, 0.0);
    p.ay2.assign(n + kPairPad, 0.0);
    // b shares every input with a; only its accumulators differ. Part 0 writes to a.ax, including
    // columns past split, and part 1 writes only to b.ax, so the parts touch disjoint storage.
    PairArrays b = a;
    b.ax = p.ax2.data();
    b.ay = p.ay2.data();
    // For n = 1000: 1000·(1 − √0.5) ≈ 292.89, which truncates to 292, already a multiple of 4.
    const size_t split = PairSplitRow(n);
    // Captures by reference are sound here because RunPairParts returns only after both parts
    // finish.
    RunPairParts([&](int part) { part == 0 ? PairRows(path, a, 0, split) : PairRows(path, b, split, n); });
    for (size_t i = 0; i < n; ++i) {
        // a before b on every call, so the sum does not depend on which thread finished first.
        out[i].x += a.ax[i] + b.ax[i];
        out[i].y += a.ay[i] + b.ay[i];
    }
}

double AddPairPotential(const World& w, PairPath path, double ep) {
    const size_t n = w.bodies.size();
    // With no force switched on, or fewer than two bodies, there are no pair terms.
    if (!(w.gravity || w.coulomb) || n < 2) return ep;
    if (path == PairPath::Plain) return PlainPotential(w, ep);
    const PotentialArrays a = FillPotentialArrays(w);
    if (n < kPairPartsFrom) return ep + PotentialRows(path, a, 0, n);
    const size_t split = PairSplitRow(n);
    // Each part writes only its own slot, so the threads share no sum.
    double parts[2] = {};
    RunPairParts([&](int part) {
        parts[part] = part == 0 ? PotentialRows(path, a, 0, split) : PotentialRows(path, a, split, n);
    });
    // The parts are added to each other before ep, in one fixed order.
    return ep + (parts[0] + parts[1]);
}
