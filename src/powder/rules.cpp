#include "powder/rules.h"

#include "powder/blasts.h"
#include "powder/draws.h"
#include "powder/step.h"

namespace {

constexpr double kSaltDissolve = 0.03;  // per step and per water neighbour
constexpr double kAcidEat = 0.05;       // per step and per neighbour
constexpr double kAcidSpent = 0.3;      // the acid is used up by a meal
constexpr double kPlantGrow = 0.01;     // per step and per water neighbour
constexpr double kCloneEmit = 0.4;      // per step

constexpr int kFireHeatPerLife = 8, kFireHeatBase = 300;  // a burning cell's °C from its life
constexpr float kQuenchHeat = 40.0f;                      // °C a fire gives to the water that puts it out
constexpr double kSmokeFromFire = 0.35;                   // chance that a fire leaves smoke
constexpr float kSmokeTemp = 100.0f;

// Each rule returns true when the cell is done for this step.

bool SaltRule(PDraws& r, int x, int y) {
    for (int k = 0; k < 4; ++k) {
        int nx = x + kPNeighbourDx[k], ny = y + kPNeighbourDy[k];
        if (!PInside(nx, ny)) continue;
        bool water = PAt(nx, ny).type == kPWater;
        uint32_t draw = PDrawIf(r, water);
        if (water & (PUnitOf(draw) < kSaltDissolve)) {
            PAt(nx, ny).type = kPSaltWater;
            PAt(x, y).type = kPEmpty;
            return true;
        }
    }
    return false;
}

bool AcidEats(int type) {
    switch (type) {
        case kPEmpty:
        case kPAcid:
        case kPMercury:
        case kPGlass:
        case kPDiamond:
        case kPFire: return false;
        default: return pdef[type].state != kPsGas;
    }
}

bool AcidRule(PDraws& r, int x, int y) {
    for (int k = 0; k < 4; ++k) {
        int nx = x + kPNeighbourDx[k], ny = y + kPNeighbourDy[k];
        if (!PInside(nx, ny) || !AcidEats(PAt(nx, ny).type)) continue;
        if (r.Unit() < kAcidEat) {
            PAt(nx, ny).type = kPEmpty;
            if (r.Unit() < kAcidSpent) {
                PAt(x, y).type = kPEmpty;
                return true;
            }
        }
    }
    return false;
}

// Lava sets burnable neighbours alight but only heats explosives, which then
// go off through their own phase change.
void LavaRule(PDraws& r, int x, int y) {
    for (int k = 0; k < 4; ++k) {
        int nx = x + kPNeighbourDx[k], ny = y + kPNeighbourDy[k];
        if (!PInside(nx, ny)) continue;
        int t = PAt(nx, ny).type;
        int f = PIsExplosive(t) ? 0 : pdef[t].flammability;  // an empty cell's is 0
        if (PBelowPerMille(PDrawIf(r, f > 0), f)) PDrawingThroughPrs(r, [&] { PwIgnite(nx, ny); });
    }
}

bool SmokeRule(PCell& q) {
    if (q.life == 0 || --q.life == 0) {
        q.type = kPEmpty;
        return true;
    }
    return false;
}

void PlantRule(PDraws& r, int x, int y) {
    for (int k = 0; k < 4; ++k) {
        int nx = x + kPNeighbourDx[k], ny = y + kPNeighbourDy[k];
        if (!PInside(nx, ny) || PAt(nx, ny).type != kPWater) continue;
        if (r.Unit() < kPlantGrow) {
            PDrawingThroughPrs(r, [&] { PSet(nx, ny, kPPlant); });
            return;
        }
    }
}

// A clone first learns the first material that touches it, then keeps
// emitting it into a random free neighbour.
void CloneRule(PDraws& r, int x, int y, PCell& q) {
    if (q.aux == 0) {
        for (int k = 0; k < 4; ++k) {
            int nx = x + kPNeighbourDx[k], ny = y + kPNeighbourDy[k];
            if (!PInside(nx, ny)) continue;
            int t = PAt(nx, ny).type;
            if (t != kPEmpty && t != kPClone) {
                q.aux = static_cast<uint8_t>(t);
                return;
            }
        }
        return;
    }
    if (r.Unit() < kCloneEmit) {
        int k = r.Next() & 3;
        int nx = x + kPNeighbourDx[k], ny = y + kPNeighbourDy[k];
        if (PInside(nx, ny) && PAt(nx, ny).type == kPEmpty) PDrawingThroughPrs(r, [&] { PSet(nx, ny, q.aux); });
    }
}

void BurnOut(PDraws& r, PCell& q) {
    if (r.Unit() < kSmokeFromFire) {
        q.type = kPSmoke;
        q.temp = kSmokeTemp;
        q.life = static_cast<uint8_t>(kPSmokeLifeBase + r.Next() % kPSmokeLifeSpread);
    } else {
        q.type = kPEmpty;
    }
}

bool FireRule(PDraws& r, int x, int y, PCell& q) {
    if (q.life == 0 || --q.life == 0) {
        BurnOut(r, q);
        return true;
    }
    q.temp = static_cast<float>(q.life * kFireHeatPerLife + kFireHeatBase);
    for (int k = 0; k < 4; ++k) {
        int nx = x + kPNeighbourDx[k], ny = y + kPNeighbourDy[k];
        if (!PInside(nx, ny)) continue;
        PCell& n = PAt(nx, ny);
        if (n.type == kPWater || n.type == kPSaltWater) {
            n.temp += kQuenchHeat;
            q.type = kPEmpty;
            return true;
        }
        int f = pdef[n.type].flammability;  // an empty cell's is 0
        if (PBelowPerMille(PDrawIf(r, f > 0), f)) PDrawingThroughPrs(r, [&] { PwIgnite(nx, ny); });
    }
    return false;
}

// Runs the element's own rule; returns true when the cell must not move. The
// elements with a rule are listed again in PRuleTriggers, which decides when
// this is called.
bool MaterialRule(PDraws& r, int x, int y, PCell& q) {
    switch (q.type) {
        case kPSalt: return SaltRule(r, x, y);
        case kPAcid: return AcidRule(r, x, y);
        case kPLava: LavaRule(r, x, y); return false;
        case kPSmoke: return SmokeRule(q);
        case kPPlant: PlantRule(r, x, y); return true;
        case kPClone: CloneRule(r, x, y, q); return true;
        case kPFire: return FireRule(r, x, y, q);
        default: return false;
    }
}

}  // namespace

PRuleTriggers::PRuleTriggers() {
    // The elements of MaterialRule's cases.
    for (int t : {kPSalt, kPAcid, kPLava, kPSmoke, kPPlant, kPClone, kPFire}) hasRule[t] = true;
    for (int n = 1; n < kPElements; ++n) {
        uint32_t bit = uint32_t{1} << n;
        if (n == kPWater) needs[kPSalt] |= bit, needs[kPPlant] |= bit;
        if (AcidEats(n)) needs[kPAcid] |= bit;
        if (pdef[n].flammability > 0 && !PIsExplosive(n)) needs[kPLava] |= bit;
    }
}

const PRuleTriggers pRuleTriggers;

[[gnu::noinline]] PRuleOutcome PRunMaterialRule(uint32_t state, int x, int y) {
    PDraws r{state};
    bool done = MaterialRule(r, x, y, PAt(x, y));
    return {r.state, done};
}
