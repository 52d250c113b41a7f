#include "sandbox/powder_colors.h"

#include <algorithm>
#include <array>

#include "kit/draw.h"

namespace {

struct Rgb3 {
    int r, g, b;
};

// The heat ramp's stops, °C, and their colours.
constexpr int kHeatStops = 8;
constexpr double kHeatT[kHeatStops] = {-60, 0, 25, 100, 300, 700, 1500, 3000};
constexpr Rgb3 kHeatC[kHeatStops] = {{40, 60, 255},  {60, 140, 255}, {30, 190, 110},  {240, 240, 60},
                                     {255, 150, 30}, {255, 60, 20},  {255, 220, 160}, {255, 255, 255}};

// Fire cools from pale yellow to red as its life runs out.
constexpr double kFireFullLife = 45;
constexpr Rgb3 kFireFull{255, 230, 100};

constexpr int kGasAlpha = 70, kSmokeAlphaBase = 30, kAlphaMax = 100;  // per cent of the base colour
constexpr int kLavaGreenLift = 20;

// Above this a solid, powder or liquid starts to glow towards orange.
constexpr double kGlowFrom = 450, kGlowSpan = 800, kGlowMax = 0.8;
constexpr Rgb3 kGlowTo{255, 130, 30};

uint32_t Pack(int r, int g, int b) { return Rgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)); }

Rgb3 Base(uint32_t colour) { return {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)}; }

uint32_t Draw(PFlicker& f) {
    uint32_t x = f.rng;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    f.rng = x;
    f.drew = true;
    return x;
}

// A fixed speckle per cell, 0..15 for the shades -8..7, so that resting powders show their grain.
int GrainIndex(int x, int y) {
    const uint32_t h = (uint32_t(y) * 19349663u) ^ (uint32_t(x) * 73856093u);
    return int((h >> 4) & 15);
}

uint32_t Fire(const PCell& c) {
    const double f = c.life / kFireFullLife;
    if (f >= 1) return Pack(kFireFull.r, kFireFull.g, kFireFull.b);
    return Pack(255, int(40 + 190 * f), int(10 + 90 * f * f));
}

// Smoke thins out as it ages.
uint32_t Smoke(const PCell& c, Rgb3 k) {
    const int a = std::min(c.life / 2 + kSmokeAlphaBase, kAlphaMax);
    return Pack(k.r * a / 100, k.g * a / 100, k.b * a / 100);
}

uint32_t Glowing(const PCell& c, Rgb3 k, int n) {
    const double g = std::min((c.temp - kGlowFrom) / kGlowSpan, kGlowMax);
    return Pack(int(k.r + (kGlowTo.r - k.r) * g) + n, int(k.g + (kGlowTo.g - k.g) * g) + n,
                int(k.b + (kGlowTo.b - k.b) * g) + n);
}

// How each element is coloured, worked out once: the board colours every cell
// of the grid each frame, and most of them are cool cells of a plain material.
enum class Look : uint8_t { kPlain, kWater, kLava, kFire, kGas, kSmoke };

constexpr int kSpeckles = 32;  // lava's flicker spans 32 shades, grain and water 16
constexpr int kGrainLow = -8, kWaterLow = -6, kLavaLow = -12;

struct ElementLook {
    Look look = Look::kPlain;
    Rgb3 base{};
    int low = 0;                    // the shade of speckle[0]
    uint32_t speckle[kSpeckles]{};  // base shifted by low + i; lava adds its green lift
    uint32_t gas = 0;               // a gas other than smoke: its one dimmed colour
};

Look LookOf(int type) {
    if (type == kPFire) return Look::kFire;
    if (type == kPLava) return Look::kLava;
    if (type == kPSmoke) return Look::kSmoke;
    if (pdef[type].state == kPsGas) return Look::kGas;
    if (type == kPWater || type == kPSaltWater) return Look::kWater;
    return Look::kPlain;
}

ElementLook MakeLook(int type) {
    ElementLook e;
    e.look = LookOf(type);
    e.base = Base(pdef[type].color);
    e.low = e.look == Look::kLava ? kLavaLow : e.look == Look::kWater ? kWaterLow : kGrainLow;
    const int lift = e.look == Look::kLava ? kLavaGreenLift : 0;
    for (int i = 0; i < kSpeckles; ++i) {
        const int n = e.low + i;
        e.speckle[i] = Pack(e.base.r + n, e.base.g + n + lift, e.base.b + n);
    }
    e.gas = Pack(e.base.r * kGasAlpha / 100, e.base.g * kGasAlpha / 100, e.base.b * kGasAlpha / 100);
    return e;
}

const ElementLook* Looks() {
    static const auto table = [] {
        std::array<ElementLook, kPElements> t{};
        for (int type = 0; type < kPElements; ++type) t[type] = MakeLook(type);
        return t;
    }();
    return table.data();
}

// Grain and water's flicker share the speckle table; a hot cell glows instead.
uint32_t Shaded(const PCell& c, const ElementLook& e, int index) {
    if (c.temp <= kGlowFrom) return e.speckle[index];
    return Glowing(c, e.base, e.low + index);
}

}  // namespace

uint32_t PHeatColor(double temp) {
    if (temp <= kHeatT[0]) return Pack(kHeatC[0].r, kHeatC[0].g, kHeatC[0].b);
    if (!(temp < kHeatT[kHeatStops - 1])) return Pack(255, 255, 255);
    int i = 1;
    while (temp > kHeatT[i]) ++i;
    const double f = (temp - kHeatT[i - 1]) / (kHeatT[i] - kHeatT[i - 1]);
    const Rgb3 a = kHeatC[i - 1], b = kHeatC[i];
    return Pack(int(a.r + (b.r - a.r) * f), int(a.g + (b.g - a.g) * f), int(a.b + (b.b - a.b) * f));
}

namespace {

inline uint32_t CellColour(const PCell& c, const ElementLook& e, int x, int y, PFlicker& flicker) {
    switch (e.look) {
        case Look::kFire: return Fire(c);
        case Look::kLava: return e.speckle[Draw(flicker) & 31];
        case Look::kGas: return e.gas;
        case Look::kSmoke: return Smoke(c, e.base);
        case Look::kWater: return Shaded(c, e, int(Draw(flicker) & 15));
        case Look::kPlain: break;
    }
    return Shaded(c, e, GrainIndex(x, y));
}

}  // namespace

uint32_t PCellColor(const PCell& c, int x, int y, PFlicker& flicker) {
    return CellColour(c, Looks()[c.type], x, y, flicker);
}

void PRowPixels(int y, bool heatView, PFlicker& flicker, uint32_t (&out)[kPW]) {
    const PCell* row = &powder.pg[y * kPW];
    if (heatView) {
        // Neighbours often share a temperature (a settled region at ambient),
        // so the last ramp lookup is kept.
        float lastTemp = 0;
        uint32_t lastPixel = ToPixel(PHeatColor(lastTemp));
        for (int x = 0; x < kPW; ++x) {
            const PCell& c = row[x];
            if (c.type != kPEmpty && c.temp != lastTemp) {
                lastTemp = c.temp;
                lastPixel = ToPixel(PHeatColor(lastTemp));
            }
            out[x] = c.type == kPEmpty ? 0 : lastPixel;
        }
        return;
    }
    const ElementLook* looks = Looks();
    for (int x = 0; x < kPW; ++x) {
        const PCell& c = row[x];
        out[x] = c.type == kPEmpty ? 0 : ToPixel(CellColour(c, looks[c.type], x, y, flicker));
    }
}
