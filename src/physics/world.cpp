/*
 * Holds the one global world and the per-body rules that derive radius, colour and density from
 * mass, charge and the world's laws. Radius comes from one rule with floors: the horizon for a
 * black hole, twice the cube root of the mass otherwise, unless the body was sized by hand. New
 * identifiers come from nextId while it stays usable. Past kMaxBodyId, a free one is found by
 * scanning the bodies. FindBody is the lookup by identifier that other code relies on.
 */
#include "physics/world.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

World world;

void ResetWorld() { world = World{}; }

namespace {

constexpr double kHorizonFloor = 5.0;
constexpr double kMassRadiusFloor = 1.5;
// 1.41 × 32π/3: a body of radius 2·∛m reads 1.41, the density of the Sun in g/cm3.
constexpr double kGameDensityFactor = 47.249553509990484;
// Below this charge a body under Coulomb is coloured by its mass.
constexpr double kChargeColourMin = 0.01;

// Packs the channels as 0x00BBGGRR with red in the low byte, so Rgb(255, 150, 40) gives
// 0x002896FF.
constexpr int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

struct MassColour {
    double below;
    int32_t colour;
};
// Bounds rise and the first bound above the mass wins: a mass of 5 gets the second colour, and a
// mass of 800 or more falls through to kHeaviestColour.
constexpr MassColour kMassColours[] = {
    {2, Rgb(220, 220, 220)},  {8, Rgb(90, 210, 255)},   {30, Rgb(100, 230, 110)},
    {150, Rgb(255, 225, 70)}, {800, Rgb(255, 150, 40)},
};
constexpr int32_t kHeaviestColour = Rgb(255, 205, 80);

}  // namespace

double HorizonRadius(double m, double G, double c) { return std::max(2 * G * m / (c * c), kHorizonFloor); }

double MassRadius(double m) { return std::max(2 * std::cbrt(m), kMassRadiusFloor); }

double RuleRadius(const Body& b, double G, double c) {
    if (b.blackHole) return HorizonRadius(b.m, G, c);
    if (!b.manualSize) return MassRadius(b.m);
    return b.r;
}

void ApplyRadiusRule(Body& b) { b.r = RuleRadius(b, world.G, world.c); }

int32_t BodyCol(const Body& b) {
    if (world.coulomb && std::abs(b.q) > kChargeColourMin) return b.q > 0 ? Rgb(255, 70, 70) : Rgb(80, 150, 255);
    for (const MassColour& mc : kMassColours)
        if (b.m < mc.below) return mc.colour;
    return kHeaviestColour;
}

double GameDensity(double m, double r) { return m / (4.0 / 3.0 * std::numbers::pi * r * r * r) * kGameDensityFactor; }

double MassForDensity(double d, double r) {
    return d * (4.0 / 3.0 * std::numbers::pi * r * r * r) / kGameDensityFactor;
}

void SetBodyName(Body& b, const wchar_t* name) {
    int n = 0;
    // Stops at the source's zero, after 19 characters, or at once on a null name, then zero-fills
    // the rest so no earlier name's characters remain.
    for (; name && n < kBodyNameLen - 1 && name[n]; ++n) b.name[n] = name[n];
    std::fill(b.name + n, b.name + kBodyNameLen, L'\0');
}

bool IsUsableId(int32_t id) { return id > 0 && id <= kMaxBodyId; }

namespace {

int32_t SmallestFreeId(const std::vector<Body>& bodies) {
    std::vector<int32_t> ids;
    ids.reserve(bodies.size());
    for (const Body& b : bodies)
        if (IsUsableId(b.id)) ids.push_back(b.id);
    // Walking the sorted identifiers, free moves on only when it meets its own value: {1, 2, 4}
    // gives 3, and a repeated identifier leaves it unchanged.
    std::sort(ids.begin(), ids.end());
    int32_t free = 1;
    for (int32_t id : ids)
        if (id == free) ++free;
    return free;
}

int32_t LargestUsableId(const std::vector<Body>& bodies) {
    int32_t largest = 0;
    for (const Body& b : bodies)
        if (IsUsableId(b.id)) largest = std::max(largest, b.id);
    return largest;
}

}  // namespace

int32_t TakeFreeId(const std::vector<Body>& bodies, int32_t& nextId) {
    // Post-increment hands out the current value and leaves nextId one past it.
    if (IsUsableId(nextId)) return nextId++;
    const int32_t largest = LargestUsableId(bodies);
    if (largest < kMaxBodyId) {
        // nextId is set one beyond the returned value: a largest identifier of 7 returns 8 and
        // leaves nextId at 9.
        nextId = largest + 2;
        return largest + 1;
    }
    // nextId stays past the limit, so each new body looks for a free identifier again.
    return SmallestFreeId(bodies);
}

int32_t TakeNextId(World& w) { return TakeFreeId(w.bodies, w.nextId); }

void AssignNextId(Body& b) { b.id = TakeNextId(world); }

const Body* FindBody(const World& w, int32_t id) {
    for (const Body& b : w.bodies)
        if (b.id == id) return &b;
    return nullptr;
}

// Shares the const search and drops const from its result, which is allowed because w itself is
// non-const here.
Body* FindBody(World& w, int32_t id) { return const_cast<Body*>(FindBody(std::as_const(w), id)); }
