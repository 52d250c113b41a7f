/*
 * Turns a cell into a packed display colour, and a temperature into a heat-view colour. PCellColor
 * chooses a path by element. Fire fades with its remaining life, lava and water flicker through
 * draws on the PFlicker's own xorshift state, and gases are dimmed. Everything else is shaded by a
 * fixed per-cell grain and an orange glow above 450 °C.
 */
#include "powder/powder_colors.h"

#include <algorithm>

#include "kit/draw.h"

namespace {

struct Rgb3 {
    int r, g, b;
};

// The heat ramp's stops, °C, and their colours.
constexpr int kHeatStops = 8;
constexpr double kHeatT[kHeatStops] = {-60, 0, 25, 100, 300, 700, 1500, 3000};
constexpr Rgb3 kHeatC[kHeatStops] = {{40, 60, 255},   {60, 140, 255}, {30, 190, 110}, {240, 240, 60},
                                     {255, 150, 30},  {255, 60, 20},  {255, 220, 160}, {255, 255, 255}};

// Fire cools from pale yellow to red as its life runs out.
constexpr double kFireFullLife = 45;
constexpr Rgb3 kFireFull{255, 230, 100};

constexpr int kGasAlpha = 70, kSmokeAlphaBase = 30, kAlphaMax = 100;  // per cent of the base colour
constexpr int kLavaGreenLift = 20;

// Above this a solid, powder or liquid starts to glow towards orange.
constexpr double kGlowFrom = 450, kGlowSpan = 800, kGlowMax = 0.8;
constexpr Rgb3 kGlowTo{255, 130, 30};

// Grain, flicker and glow offsets can push a channel past 0..255, so each channel is clamped here.
uint32_t Pack(int r, int g, int b) { return Rgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)); }

Rgb3 Base(uint32_t colour) { return {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)}; }

// Uses the same xorshift steps as PNextState, but on f.rng, and records that a draw was made.
uint32_t Draw(PFlicker& f) {
    uint32_t x = f.rng;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    f.rng = x;
    f.drew = true;
    return x;
}

// A fixed speckle per cell, so that resting powders show their grain.
int Grain(int x, int y) {
    const uint32_t h = (uint32_t(y) * 19349663u) ^ (uint32_t(x) * 73856093u);
    // Bits 4..7 of the position hash give a fixed offset of -8..7.
    return int((h >> 4) & 15) - 8;
}

uint32_t Fire(const PCell& c) {
    const double f = c.life / kFireFullLife;
    if (f >= 1) return Pack(kFireFull.r, kFireFull.g, kFireFull.b);
    // For life 9, f = 0.2, which gives (255, 78, 13).
    return Pack(255, int(40 + 190 * f), int(10 + 90 * f * f));
}

uint32_t Gas(const PCell& c, Rgb3 k) {
    // Smoke with life 100 shows 80 per cent of its base colour; other gases show 70.
    const int a = c.type == kPSmoke ? std::min(c.life / 2 + kSmokeAlphaBase, kAlphaMax) : kGasAlpha;
    return Pack(k.r * a / 100, k.g * a / 100, k.b * a / 100);
}

uint32_t Shaded(const PCell& c, Rgb3 k, int n) {
    if (c.temp <= kGlowFrom) return Pack(k.r + n, k.g + n, k.b + n);
    // At 850 °C, g = 0.5; g stops growing at 0.8, from 1090 °C up.
    const double g = std::min((c.temp - kGlowFrom) / kGlowSpan, kGlowMax);
    return Pack(int(k.r + (kGlowTo.r - k.r) * g) + n, int(k.g + (kGlowTo.g - k.g) * g) + n,
                int(k.b + (kGlowTo.b - k.b) * g) + n);
}

}  // namespace

uint32_t PHeatColor(double temp) {
    if (temp <= kHeatT[0]) return Pack(kHeatC[0].r, kHeatC[0].g, kHeatC[0].b);
    // A NaN also fails the comparison and so comes out white.
    if (!(temp < kHeatT[kHeatStops - 1])) return Pack(255, 255, 255);
    int i = 1;
    while (temp > kHeatT[i]) ++i;
    const double f = (temp - kHeatT[i - 1]) / (kHeatT[i] - kHeatT[i - 1]);
    const Rgb3 a = kHeatC[i - 1], b = kHeatC[i];
    return Pack(int(a.r + (b.r - a.r) * f), int(a.g + (b.g - a.g) * f), int(a.b + (b.b - a.b) * f));
}

uint32_t PCellColor(const PCell& c, int x, int y, PFlicker& flicker) {
    const Rgb3 k = Base(pdef[c.type].color);
    if (c.type == kPFire) return Fire(c);
    if (c.type == kPLava) {
        // The lava flicker n ranges over -12..19, and green is lifted a further 20.
        const int n = int(Draw(flicker) & 31) - 12;
        return Pack(k.r + n, k.g + n + kLavaGreenLift, k.b + n);
    }
    if (pdef[c.type].state == kPsGas) return Gas(c, k);
    if (c.type == kPWater || c.type == kPSaltWater) return Shaded(c, k, int(Draw(flicker) & 15) - 6);
    return Shaded(c, k, Grain(x, y));
}
