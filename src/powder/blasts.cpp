#include "powder/blasts.h"

#include <cmath>

#include "powder/grid.h"

namespace {

constexpr int kBlastFireLifeBase = 10, kBlastFireLifeSpread = 20;
constexpr int kChainFireLife = 12;  // an explosive set off by a neighbouring blast
constexpr float kChainFireTemp = 900.0f;
constexpr int kBurntWoodLife = 40;
constexpr float kBurntWoodTemp = 700.0f;
constexpr float kThrowHeat = 150.0f;  // °C a thrown cell gains
constexpr double kThrowReach = 0.9;   // share of the remaining blast range a cell flies
constexpr uint8_t kThrownMark = 255;

// Positions of cells thrown by the blast being processed; reused between blasts.
std::vector<int32_t> thrown;

int32_t BlastRadius(int type) { return type == kPNitro ? kNitroBlast : kGunpowderBlast; }

// Walks from (x, y) along (ux, uy) until blocked or past `reach` cells; returns the landing cell.
void ThrowWalk(int x, int y, double ux, double uy, int reach, int& lx, int& ly) {
    lx = x;
    ly = y;
    for (int step = 1;; ++step) {
        int nx = static_cast<int>(std::lround(x + ux * step));
        int ny = static_cast<int>(std::lround(y + uy * step));
        if (!PInside(nx, ny) || PAt(nx, ny).type != kPEmpty) return;
        lx = nx;
        ly = ny;
        if (step > reach) return;
    }
}

void ThrowCell(int x, int y, int i, int j, double d, int radius) {
    int reach = static_cast<int>((2 * radius - d) * kThrowReach);
    int lx, ly;
    ThrowWalk(x, y, i / d, j / d, reach, lx, ly);
    if (lx == x && ly == y) return;
    PCell& dst = PAt(lx, ly);
    dst = PAt(x, y);
    dst.temp += kThrowHeat;
    dst.mark = kThrownMark;
    thrown.push_back(ly * kPW + lx);
    PAt(x, y).type = kPEmpty;
}

// Breakable solids near the centre burn or crumble to their powder.
void Shatter(PCell& c) {
    switch (c.type) {
        case kPWood:
        case kPPlant:
            c.type = kPFire;
            c.life = kBurntWoodLife;
            c.temp = kBurntWoodTemp;
            break;
        case kPGlass: c.type = kPSand; break;
        case kPBrick: c.type = kPStone; break;
        case kPIce: c.type = kPSnow; break;
        default: break;
    }
}

bool Breakable(int type) {
    return type == kPWood || type == kPPlant || type == kPGlass || type == kPBrick || type == kPIce;
}

void BlastCell(int x, int y, int i, int j, double d, int radius) {
    PCell& c = PAt(x, y);
    double falloff = 1 - d / radius;
    if (c.type == kPEmpty) {
        if (d <= radius && PUnit() < falloff * 0.5) {
            PSet(x, y, kPFire);
            c.life = static_cast<uint8_t>(kBlastFireLifeBase + PDraw() % kBlastFireLifeSpread);
        }
        return;
    }
    if (c.mark == kThrownMark || c.type == kPDiamond) return;
    if (PIsExplosive(c.type)) {
        if (d > 0.5) PQueueBoom(x, y, c.type);
        c.type = kPFire;
        c.life = kChainFireLife;
        c.temp = kChainFireTemp;
        return;
    }
    if (Breakable(c.type)) {
        if (d < radius && PUnit() < falloff * 0.5 + 0.1) Shatter(c);
        return;
    }
    if (pdef[c.type].state == kPsSolid) return;
    if (d > 0.5 && PUnit() < 1 - d / (2 * radius)) ThrowCell(x, y, i, j, d, radius);
}

void Explode(Boom b) {
    thrown.clear();
    int reach = 2 * b.radius;
    for (int j = -reach; j <= reach; ++j) {
        for (int i = -reach; i <= reach; ++i) {
            int x = b.x + i, y = b.y + j;
            if (!PInside(x, y)) continue;
            double d = std::sqrt(static_cast<double>(i * i + j * j));
            if (d > reach) continue;
            BlastCell(x, y, i, j, d, b.radius);
        }
    }
    for (int32_t at : thrown) powder.pg[at].mark = 0;
}

}  // namespace

void PQueueBoom(int x, int y, int type) { powder.pBooms.push_back({x, y, BlastRadius(type)}); }

// Blasts queued while exploding are set off in the same pass, up to the cap.
void PwExplosionPass() {
    for (size_t m = 0; m < powder.pBooms.size() && m < kMaxBoomsPerStep; ++m) Explode(powder.pBooms[m]);
    powder.pBooms.clear();
}

void PwForgetBlasts() {
    powder.pBooms.clear();
    thrown.clear();
}
