// What an edit in the body editor (and the same edit in the body table) does
// to a body: clamps, and the radius rule the flags bring back.
// These touch the body only; the caller restarts the energy reference.
#pragma once

#include <cstdint>
#include <string>

#include "physics/world.h"

constexpr int kSwatchCount = 11;
// Colour swatches of the editor and of the properties window's "Corps" tab, 0x00BBGGRR.
extern const int32_t kSwatches[kSwatchCount];

// Clamped to 0.001..1,000,000; a black hole's horizon follows, and so does the
// radius of a body whose size follows its mass.
void EdSetMass(Body& b, double m);
// Clamped to 0.3..1000; the body then keeps it as a size set by hand.
void EdSetRadius(Body& b, double r);
// Game density clamped to 0.001..10,000: the mass follows the radius, which stays as set by hand.
void EdSetDensity(Body& b, double d);
// Clamped to -1000..1000.
void EdSetCharge(Body& b, double q);
// Switching gives the radius of the new kind: the horizon, or the radius of the mass.
void EdSetBlackHole(Body& b, bool on);
// An anchored body stops at once.
void EdSetFixed(Body& b, bool on);
// Switching it on hands the radius back to the radius rule.
void EdSetAutoSize(Body& b, bool on);

// "Orbite circulaire": the velocity of a circular orbit around the strongest
// attractor; false, and the velocity unchanged, when there is none.
bool EdCircularOrbit(Body& b);

// The body's game density, "g/cm3 (jeu)".
double EdDensity(const Body& b);

// Texts of the editor: the bold title, the black hole's radius line and the speed read-out.
std::wstring EdTitle(const Body& b);
std::wstring EdHorizonText(const Body& b);
std::wstring EdSpeedText(const Body& b);
