#include "physics/pairs.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A pair whose softened squared distance is 0 (coincident bodies without
// softening) or not finite (a partner flung to infinity) exerts no force.
inline bool PairCounts(double s) { return s > 0 && s < kInf; }

// Pair by pair in list order, one square root per pair: the reference the
// other paths are checked against, and the fastest for a handful of bodies.
void PlainPairs(const World& w, const std::vector<V2>& pos, const std::vector<V2>& vel, std::vector<V2>& out) {
    const size_t n = pos.size();
    const double eps2 = w.softening * w.softening;
    const bool grav = w.gravity, rel = w.gravity && w.relativity, coul = w.coulomb;
    const double G = w.G, k = w.k, c2 = w.c * w.c;
    const double* m = w.masses.data();
    const double* q = w.charges.data();
    for (size_t i = 0; i + 1 < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            const double dx = pos[j].x - pos[i].x, dy = pos[j].y - pos[i].y;
            const double s = dx * dx + dy * dy + eps2;
            if (!PairCounts(s)) continue;
            const double wInv = 1 / std::sqrt(s), w3 = wInv / s;
            double ai = 0, aj = 0;
            if (grav) {
                ai = m[j] * G * w3;
                aj = m[i] * G * w3;
                if (rel) {
                    const double h = dx * (vel[j].y - vel[i].y) - dy * (vel[j].x - vel[i].x);
                    const double p = 3 * G * h * h / (c2 * s * s);
                    ai += m[j] * p * wInv;
                    aj += m[i] * p * wInv;
                }
            }
            if (coul) {
                const double e = -k * q[i] * q[j] * w3;
                ai += e * SafeInverseMass(m[i]);
                aj += e * SafeInverseMass(m[j]);
            }
            out[i].x += ai * dx;
            out[i].y += ai * dy;
            out[j].x -= aj * dx;
            out[j].y -= aj * dy;
        }
    }
}

PairPath g_pairPath = PairPath::Plain;
bool g_pairPathChosen = false;

}  // namespace

double SafeInverseMass(double m) {
    const double inv = 1 / m;
    return std::isfinite(inv) ? inv : 0.0;
}

bool PairPathSupported(PairPath path) {
    switch (path) {
        case PairPath::Plain:
        case PairPath::Portable: return true;
        case PairPath::Avx2: return false;
        case PairPath::Avx512: return false;
    }
    return false;
}

PairPath BestPairPath() {
    for (PairPath p : {PairPath::Avx512, PairPath::Avx2, PairPath::Portable})
        if (PairPathSupported(p)) return p;
    return PairPath::Plain;
}

void SetPairPath(PairPath path) {
    g_pairPath = PairPathSupported(path) ? path : BestPairPath();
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
    }
    return "?";
}

void AddPairAccel(World& w, PairPath path, const std::vector<V2>& pos, const std::vector<V2>& vel,
                  std::vector<V2>& out) {
    (void)path;
    PlainPairs(w, pos, vel, out);
}
