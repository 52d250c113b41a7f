// The back buffer every frame is drawn into, and the display-scale rule that
// sets its logical size from the host window's client area.
//
// Pixels are 0x00RRGGBB (blue in the lowest byte), rows stored top to bottom
// with a stride of surface.W pixels. Code that writes pixels directly must stay inside
// the current drawing clip `drawing.clip` (kit/draw.h) or use SetPx.
#pragma once

#include <cstdint>

constexpr int32_t kStartW = 800, kStartH = 600;  // the back buffer before MakeBackbuffer

struct Surface {
    int32_t W = kStartW;     // back-buffer width in logical pixels
    int32_t H = kStartH;     // back-buffer height in logical pixels
    uint32_t* px = nullptr;  // W * H pixels; never null, the unit points it at its own store
    int32_t cw = 1;          // host client area's width in window pixels
    int32_t ch = 1;          // and its height
    int32_t dpiScale = 1;    // largest scale the screen density allows: 1, 2 or 3
    int32_t scale = 1;       // each logical pixel covers scale x scale window pixels
    // The least scale the host wants whatever the desktop's size: 1, or in a page the device
    // pixels of a CSS pixel rounded up, so a tablet's text is never smaller than the page's.
    int32_t scaleFloor = 1;
};
extern Surface surface;

// Below this the logical desktop would be too cramped to use a larger scale.
constexpr int32_t kScaleMinW = 1180, kScaleMinH = 700;
// The smallest back buffer; a tinier window shows its top-left part.
constexpr int32_t kBackMinW = 320, kBackMinH = 240;

// The largest k in 2..dpiScale keeping the logical desktop at least
// kScaleMinW x kScaleMinH, else 1.
int32_t ScaleFor(int32_t dpiScale, int32_t clientW, int32_t clientH);
// surface.scale = ScaleFor(dpiScale, cw, ch), at least scaleFloor.
void ApplyScaleRule();
// Re-creates the buffer at ceil(cw / scale) x ceil(ch / scale), at
// least kBackMinW x kBackMinH, and resets the drawing clip to the whole buffer.
// The old pixels are not kept: the next frame redraws everything.
void MakeBackbuffer();

// surface = Surface{} with a fresh kStartW x kStartH buffer; clip = whole buffer.
void ResetSurface();
