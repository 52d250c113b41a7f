/*
 * Advances the sandbox one step and holds the cell changes its passes share, all on the global
 * `powder` record. PwStep counts the step, runs heat conduction on even steps only, then movement,
 * then the explosions queued during the step. PwTransform and PwIgnite set a changed cell's life,
 * heat and aux together and queue a blast when an explosive burns.
 */
#include "powder/step.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "powder/grid.h"
#include "powder/heat.h"
#include "powder/movement.h"

namespace {

constexpr float kTransformFireMinTemp = 500.0f;
constexpr float kThermiteLavaTemp = 2500.0f;
constexpr float kLavaMinTemp = 1300.0f;

constexpr int kDetonationLife = 15;  // an ignited explosive's brief flame
constexpr float kDetonationTemp = 800.0f;
constexpr float kIgnitionTemp = 700.0f;

// Life of a flame by fuel: slow fuels smoulder, gas flashes.
int FireLife(int type, uint32_t r1) {
    // Only the default case uses r1; the fuel cases make one more draw, so igniting a fuel takes
    // two draws from the generator. Coal, for instance, burns 200 to 249 steps, which still fits
    // the cell's byte.
    switch (type) {
        case kPBrokenCoal: return 120 + PDraw() % 60;
        case kPOil:
        case kPPlant: return 40 + PDraw() % 30;
        case kPGas: return 8 + (PDraw() & 7);
        case kPWood: return 70 + PDraw() % 50;
        case kPCoal: return 200 + PDraw() % 50;
        default: return 25 + r1 % 30;
    }
}

}  // namespace

void PwStep() {
    ++powder.pFrame;
    // The mark alternates: odd steps pass 2, and even steps pass 1 and are the only ones with a
    // heat pass.
    uint8_t m = static_cast<uint8_t>(1 + (powder.pFrame & 1));
    if ((powder.pFrame & 1) == 0) PwHeatPass();
    PwMovementPass(m);
    PwExplosionPass();
}

void PwTransform(int x, int y, int to) {
    PCell& c = PAt(x, y);
    // The old element is kept for the explosive and thermite checks below.
    int old = c.type;
    c.type = static_cast<uint8_t>(to);
    if (to == kPEmpty) return;
    if (to == kPFire) {
        c.aux = 0;
        c.temp = std::max(c.temp, kTransformFireMinTemp);
        c.life = static_cast<uint8_t>(kPFireLifeBase + PDraw() % kPFireLifeSpread);
        if (PIsExplosive(old)) PQueueBoom(x, y, old);
    } else if (to == kPSmoke) {
        c.aux = 0;
        c.life = static_cast<uint8_t>(kPSmokeLifeBase + PDraw() % kPSmokeLifeSpread);
    } else {
        c.life = 0;
        c.aux = 0;
        if (old == kPThermite && to == kPLava)
            c.temp = kThermiteLavaTemp;
        else if (to == kPLava && c.temp < kLavaMinTemp)
            c.temp = kLavaMinTemp;
    }
}

void PwIgnite(int x, int y) {
    PCell& c = PAt(x, y);
    if (PIsExplosive(c.type)) {
        PQueueBoom(x, y, c.type);
        c.type = kPFire;
        c.life = kDetonationLife;
        c.temp = kDetonationTemp;
        return;
    }
    uint32_t r1 = PDraw();
    // The life is picked before the type becomes fire, since FireLife chooses by the fuel passed
    // from it.
    c.life = static_cast<uint8_t>(FireLife(c.type, r1));
    c.type = kPFire;
    c.temp = kIgnitionTemp;
    c.aux = 0;
}

void PwClear() {
    std::memset(powder.pg, 0, sizeof powder.pg);
    PwForgetBlasts();
}

std::array<int32_t, kPElements> PwCountCells() {
    std::array<int32_t, kPElements> n{};
    for (const PCell& c : powder.pg) ++n[c.type];
    return n;
}

void ResetPowder() {
    // Rebuilt in place: a fresh record assigned from a temporary would put the grid's
    // megabyte on the stack.
    std::destroy_at(&powder);
    std::construct_at(&powder);
    PwForgetBlasts();  // the blast pass's own list of thrown cells
}
