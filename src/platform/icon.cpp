#include "platform/icon.h"

#include <algorithm>
#include <cmath>

namespace {

// A colour with coverage, straight alpha, channels 0..1.
struct Paint {
    double r = 0, g = 0, b = 0, a = 0;
};

Paint Over(const Paint& top, const Paint& under) {
    const double a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {};
    auto mix = [&](double t, double u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

Paint Rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1}; }

Paint Lerp(const Paint& p, const Paint& q, double t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, 1};
}

// Every pixel averages n × n points: many where a pixel is a large part of the
// picture (edges at 16 px), fewer where it is small.
constexpr int kSmallIconSamples = 4, kLargeIconSamples = 2;
constexpr int32_t kLargeIconSize = 96;

// The picture in unit coordinates: (0, 0) top-left, (1, 1) bottom-right.
constexpr double kPlanetX = 0.5, kPlanetY = 0.5, kPlanetR = 0.27;
constexpr double kOrbitA = 0.46, kOrbitB = 0.15, kOrbitTilt = -0.35;  // radians, rising to the right
constexpr double kMoonAngle = 0.45, kMoonR = 0.075;                   // on the orbit's near side
constexpr double kOrbitWidth = 0.04, kOutlineWidth = 0.018, kMinLinePixels = 1.0;
const Paint kPlanetLit = Rgb(120, 200, 255), kPlanetDark = Rgb(16, 40, 120);
const Paint kOrbitColour = Rgb(255, 160, 32), kMoonColour = Rgb(255, 224, 70), kOutline = Rgb(0, 0, 64);

const double kTiltCos = std::cos(kOrbitTilt), kTiltSin = std::sin(kOrbitTilt);

// Where (x, y) lies in the orbit's own frame, with the ellipse as the unit circle.
void OrbitFrame(double x, double y, double& u, double& v) {
    const double dx = x - kPlanetX, dy = y - kPlanetY;
    u = (dx * kTiltCos + dy * kTiltSin) / kOrbitA;
    v = (-dx * kTiltSin + dy * kTiltCos) / kOrbitB;
}

// Roughly how far (x, y) lies from the orbit, in unit coordinates, and on which
// half: the near one passes in front of the planet.
double OrbitDistance(double x, double y, bool& nearHalf) {
    double u, v;
    OrbitFrame(x, y, u, v);
    nearHalf = v >= 0;
    const double r = std::sqrt(u * u + v * v);
    // The radial gap scaled by the local radius of the ellipse.
    return std::fabs(r - 1) * std::hypot(kOrbitA * u, kOrbitB * v) / std::max(r, 1e-9);
}

// The orbit's stroke, outlined so that it shows on light and dark backgrounds alike.
Paint OrbitAt(double x, double y, double lineWidth, bool wantNearHalf) {
    bool nearHalf;
    const double d = OrbitDistance(x, y, nearHalf);
    if (nearHalf != wantNearHalf || d >= kOrbitWidth / 2 + lineWidth) return {};
    return d < kOrbitWidth / 2 ? kOrbitColour : kOutline;
}

Paint PlanetAt(double x, double y, double lineWidth) {
    const double dx = (x - kPlanetX) / kPlanetR, dy = (y - kPlanetY) / kPlanetR;
    const double d2 = dx * dx + dy * dy;
    if (d2 >= 1) return {};
    if (d2 >= std::pow(1 - lineWidth / kPlanetR, 2)) return kOutline;
    // Lit from the upper left: the light falls off with the sphere's normal.
    const double nz = std::sqrt(1 - d2);
    const double light = std::clamp(0.6 * nz - 0.45 * dx - 0.45 * dy + 0.1, 0.0, 1.0);
    return Lerp(kPlanetDark, kPlanetLit, light);
}

// The moon's centre: its angle on the orbit, turned by the orbit's tilt.
const double kMoonEx = kOrbitA * std::cos(kMoonAngle), kMoonEy = kOrbitB * std::sin(kMoonAngle);
const double kMoonX = kPlanetX + kMoonEx * kTiltCos - kMoonEy * kTiltSin;
const double kMoonY = kPlanetY + kMoonEx * kTiltSin + kMoonEy * kTiltCos;

Paint MoonAt(double x, double y, double lineWidth) {
    const double d = std::hypot(x - kMoonX, y - kMoonY);
    if (d >= kMoonR) return {};
    return d >= kMoonR - lineWidth ? kOutline : kMoonColour;
}

// The program's picture at one point, painted back to front.
Paint ProgramAt(double x, double y, double lineWidth) {
    Paint p = OrbitAt(x, y, lineWidth, false);
    p = Over(PlanetAt(x, y, lineWidth), p);
    p = Over(OrbitAt(x, y, lineWidth, true), p);
    return Over(MoonAt(x, y, lineWidth), p);
}

// The sheet of a scene file, its folded corner, and the program's picture on it.
constexpr double kSheetL = 0.14, kSheetT = 0.04, kSheetR = 0.86, kSheetB = 0.96, kFold = 0.22;
constexpr double kPictureL = 0.17, kPictureT = 0.30, kPictureSide = 0.66;
const Paint kPaper = Rgb(250, 250, 250), kFoldColour = Rgb(200, 200, 200), kEdge = Rgb(96, 96, 96);

Paint SheetAt(double x, double y, double lineWidth) {
    if (x < kSheetL || x >= kSheetR || y < kSheetT || y >= kSheetB) return {};
    const double intoFold = (x - (kSheetR - kFold)) - (y - kSheetT);  // > 0: the cut-off corner
    if (intoFold > 0) return {};
    const bool edge = x < kSheetL + lineWidth || x >= kSheetR - lineWidth || y < kSheetT + lineWidth ||
                      y >= kSheetB - lineWidth || intoFold > -lineWidth * std::sqrt(2.0);
    if (edge) return kEdge;
    const bool fold = x >= kSheetR - kFold && y < kSheetT + kFold;
    return fold ? kFoldColour : kPaper;
}

Paint SceneAt(double x, double y, double lineWidth) {
    const Paint picture =
        ProgramAt((x - kPictureL) / kPictureSide, (y - kPictureT) / kPictureSide, lineWidth / kPictureSide);
    return Over(picture, SheetAt(x, y, lineWidth));
}

template <typename PictureAt>
std::vector<uint32_t> Render(int32_t size, PictureAt at) {
    std::vector<uint32_t> px(static_cast<size_t>(size) * static_cast<size_t>(size));
    // Outlines stay at least a pixel wide, so the small sizes keep them.
    const double lineWidth = std::max(kOutlineWidth, kMinLinePixels / size);
    const int samples = size >= kLargeIconSize ? kLargeIconSamples : kSmallIconSamples;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0;  // premultiplied sums
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const Paint p = at((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size, lineWidth);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            }
            auto channel = [&](double premultiplied) {
                return a > 0 ? static_cast<uint32_t>(std::lround(255 * premultiplied / a)) : 0u;
            };
            const uint32_t alpha = static_cast<uint32_t>(std::lround(255 * a / (samples * samples)));
            px[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
                alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    return px;
}

}  // namespace

std::vector<uint32_t> ProgramIcon(int32_t size) { return Render(size, ProgramAt); }

std::vector<uint32_t> SceneIcon(int32_t size) { return Render(size, SceneAt); }
