/*
 * Recomputes World::energy's outputs only when the laws, constants and body fields differ bit for
 * bit from those last used; swapping the two lists reuses their storage.
 */
#include "physics/energy_memo.h"

#include <cstring>

namespace {

// Everything World::energy reads, in one flat list.
void ReadInputs(const World& w, std::vector<double>& out) {
    out.clear();
    out.insert(out.end(), {double(w.gravity), double(w.uniform), double(w.coulomb), w.G, w.g, w.k, w.softening});
    for (const Body& b : w.bodies) out.insert(out.end(), {b.m, b.q, b.x, b.y, b.vx, b.vy});
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

}  // namespace

bool MeasureEnergy(const World& w, EnergyMemo& memo) {
    ReadInputs(w, memo.fresh);
    // Inputs is empty only before the first computation, because a read always holds the seven law
    // values.
    if (!memo.inputs.empty() && SameBits(memo.fresh, memo.inputs)) return false;
    memo.inputs.swap(memo.fresh);
    EnergySample& s = memo.value;
    w.energy(s.ek, s.ep, s.L, s.px, s.py, s.mass);
    return true;
}
