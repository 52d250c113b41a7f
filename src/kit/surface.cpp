#include "kit/surface.h"

#include <algorithm>
#include <vector>

#include "kit/draw.h"

namespace {
constexpr int32_t kStartW = 800, kStartH = 600;
std::vector<uint32_t> store(size_t(kStartW) * kStartH);
}  // namespace

int32_t W = kStartW, H = kStartH;
uint32_t* g_px = store.data();
int32_t g_cw = 1, g_ch = 1;
int32_t g_dpiScale = 1;
int32_t g_scale = 1;
int32_t g_scaleFloor = 1;

int32_t ScaleFor(int32_t dpiScale, int32_t clientW, int32_t clientH) {
    for (int32_t k = dpiScale; k >= 2; --k)
        if (clientW / k >= kScaleMinW && clientH / k >= kScaleMinH) return k;
    return 1;
}

void ApplyScaleRule() { g_scale = std::max(ScaleFor(g_dpiScale, g_cw, g_ch), g_scaleFloor); }

static void Allocate(int32_t w, int32_t h) {
    // A fresh vector rather than resize: the old frame is never shown again.
    std::vector<uint32_t>(size_t(w) * size_t(h)).swap(store);
    W = w;
    H = h;
    g_px = store.data();
    ClearClip();
}

void MakeBackbuffer() {
    const int32_t s = std::max(g_scale, 1);
    const int32_t cw = std::max(g_cw, 0), ch = std::max(g_ch, 0);
    Allocate(std::max((cw + s - 1) / s, kBackMinW), std::max((ch + s - 1) / s, kBackMinH));
}

void ResetSurface() {
    g_cw = g_ch = 1;
    g_dpiScale = 1;
    g_scale = 1;
    g_scaleFloor = 1;
    Allocate(kStartW, kStartH);
    g_winClip = {0, 0, kStartW, kStartH};
}
