// The viewport's sky: the fixed field of background stars, the lens targets
// that bend it, and the space-time grid pulled by the same targets.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kit/rect.h"

constexpr int32_t kStarCount = 1100;
constexpr uint32_t kStarSeed = 987654321;

struct Star {
    float x = 0;         // 0 <= x < 1, fraction of the viewport width
    float y = 0;         // fraction of the viewport height
    uint32_t color = 0;  // 0x00RRGGBB, written straight into the pixel buffer
    bool big = false;    // drawn as three pixels
};
// Built once from kStarSeed, never changed: the same sky in every run.
extern const std::array<Star, kStarCount> stars;

// Refills viewport.lensL from the world, through the camera over viewport.vpRect: every body in
// list order, or, beyond kMaxLens bodies, the kMaxLens heaviest by decreasing mass.
void BuildLenses();

// Where a star falls on screen this frame: its rest position in rc pushed away
// from each lens target (when lensing is on), never more than 400 px from rest.
struct StarSpot {
    double x = 0, y = 0;
    bool moved = false;  // displaced by more than 6 px (|dx| + |dy|): drawn as three pixels
};
StarSpot PlaceStar(const Star& s, const Rect& rc, bool lensing);

// The stars, straight into the pixel buffer, fixed to the viewport rc.
void DrawStars(const Rect& rc);
// The space-time grid: a 24 px screen lattice from rc's top-left corner, each
// node pulled towards the lens targets.
void DrawGrid(const Rect& rc);
