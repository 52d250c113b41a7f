/*
 * Applies the body editor's edits to a body. Each setter clamps its value to a fixed Range, then,
 * where the flags call for it, rebuilds the radius through KindRadius: the horizon for a black
 * hole, MassRadius for any other body. A density edit runs the other way and derives the mass from
 * the current radius. The text helpers format the title, the horizon line and the speed read-out
 * through FormatText, within fixed lengths.
 */
#include "tools/editor_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/text_format.h"
#include "physics/orbit.h"

namespace {

// Red goes in the low byte, so Rgb(255, 150, 40) gives 0x002896FF, the 0x00BBGGRR layout of the
// swatches.
constexpr int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

struct Range {
    double lo, hi;
};
constexpr Range kMass{0.001, 1000000};
constexpr Range kRadius{0.3, 1000};
constexpr Range kDensity{0.001, 10000};
constexpr Range kCharge{-1000, 1000};

constexpr int kTitleLen = 80;
constexpr int kLineLen = 120;

double Clamp(double v, Range r) { return std::clamp(v, r.lo, r.hi); }

// The radius of the body's kind, whatever its manual-size flag says.
double KindRadius(const Body& b) { return b.blackHole ? HorizonRadius(b.m, world.G, world.c) : MassRadius(b.m); }

}  // namespace

const int32_t kSwatches[kSwatchCount] = {
    Rgb(255, 255, 255), Rgb(255, 205, 80), Rgb(255, 150, 40),  Rgb(255, 70, 70),   Rgb(230, 90, 200), Rgb(130, 90, 255),
    Rgb(70, 130, 230),  Rgb(90, 210, 255), Rgb(100, 230, 110), Rgb(150, 150, 150), Rgb(50, 50, 50),
};

void EdSetMass(Body& b, double m) {
    b.m = Clamp(m, kMass);
    // A black hole always takes its horizon back, whatever manualSize says; an ordinary body keeps
    // a radius set by hand.
    if (b.blackHole || !b.manualSize) b.r = KindRadius(b);
}

void EdSetRadius(Body& b, double r) {
    b.r = Clamp(r, kRadius);
    b.manualSize = true;
}

void EdSetDensity(Body& b, double d) {
    // The density is clamped before the mass is derived from it, and that mass is clamped again. A
    // mass held at its limit can make EdDensity read back differently from the value typed.
    b.m = Clamp(MassForDensity(Clamp(d, kDensity), b.r), kMass);
    b.manualSize = true;
}

void EdSetCharge(Body& b, double q) { b.q = Clamp(q, kCharge); }

void EdSetBlackHole(Body& b, bool on) {
    b.blackHole = on;
    b.r = KindRadius(b);
}

void EdSetFixed(Body& b, bool on) {
    b.fixed = on;
    if (on) b.vx = b.vy = 0;
}

void EdSetAutoSize(Body& b, bool on) {
    b.manualSize = !on;
    if (on) b.r = KindRadius(b);
}

double EdDensity(const Body& b) { return GameDensity(b.m, b.r); }

bool EdCircularOrbit(Body& b) { return CircularOrbit(b.x, b.y, b.id, b.vx, b.vy); }

std::wstring EdTitle(const Body& b) {
    return FormatText(kTitleLen, L"Corps n°%d  -  %ls", b.id, b.name[0] ? b.name : L"(sans nom)");
}

std::wstring EdHorizonText(const Body& b) { return FormatText(kLineLen, L"%.1f  (horizon rs)", b.r); }

std::wstring EdSpeedText(const Body& b) {
    // y points down on screen: the angle is counted upward from +x.
    double speed = std::hypot(b.vx, b.vy);
    // Negating vy turns screen y into an upward angle: vx = 0, vy = -10 (moving up the screen)
    // gives 90°.
    double degrees = std::atan2(-b.vy, b.vx) * 180 / std::numbers::pi;
    return FormatText(kLineLen, L"|v| = %.2f px/s   direction = %.0f°", speed, degrees);
}
