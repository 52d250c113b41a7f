/*
 * Keeps the back buffer's pixels in a file-local vector that surface.px points into. Each
 * reallocation swaps in a new vector, repoints px, sets W and H, and clears the drawing clip. The
 * scale rule takes the largest density scale that still leaves a roomy logical desktop, never
 * below scaleFloor.
 */
#include "kit/surface.h"

#include <algorithm>
#include <vector>

#include "kit/draw.h"

namespace {
std::vector<uint32_t> store(size_t(kStartW) * kStartH);
}  // namespace

Surface surface{.px = store.data()};

// With dpiScale 3 and a 2560 x 1440 client, k = 3 gives 853 wide, which is too narrow. k = 2 gives
// 1280 x 720, so the result is 2.
int32_t ScaleFor(int32_t dpiScale, int32_t clientW, int32_t clientH) {
    for (int32_t k = dpiScale; k >= 2; --k)
        if (clientW / k >= kScaleMinW && clientH / k >= kScaleMinH) return k;
    return 1;
}

void ApplyScaleRule() {
    surface.scale = std::max(ScaleFor(surface.dpiScale, surface.cw, surface.ch), surface.scaleFloor);
}

static void Allocate(int32_t w, int32_t h) {
    // A fresh vector rather than resize: the old frame is never shown again.
    std::vector<uint32_t>(size_t(w) * size_t(h)).swap(store);
    surface.W = w;
    surface.H = h;
    surface.px = store.data();
    ClearClip();
}

void MakeBackbuffer() {
    const int32_t s = std::max(surface.scale, 1);
    const int32_t cw = std::max(surface.cw, 0), ch = std::max(surface.ch, 0);
    // Uses ceiling division so the buffer covers the whole client: cw 1001 at scale 2 gives 501.
    // Negative sizes count as 0.
    Allocate(std::max((cw + s - 1) / s, kBackMinW), std::max((ch + s - 1) / s, kBackMinH));
}

void ResetSurface() {
    surface = Surface{};
    Allocate(kStartW, kStartH);
    drawing.winClip = {0, 0, kStartW, kStartH};
}
