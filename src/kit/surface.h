// The back buffer every frame is drawn into, and the display-scale rule that
// sets its logical size from the host window's client area.
//
// Pixels are 0x00RRGGBB (blue in the lowest byte), rows stored top to bottom
// with a stride of W pixels. Code that writes pixels directly must stay inside
// the current drawing clip `g_clip` (kit/draw.h) or use SetPx.
#pragma once

#include <cstdint>

extern int32_t W, H;        // back-buffer size in logical pixels (800 x 600 until MakeBackbuffer)
extern uint32_t* g_px;      // W * H pixels, never null
extern int32_t g_cw, g_ch;  // host client area in window pixels (initially 1 x 1)
extern int32_t g_dpiScale;  // largest scale the screen density allows: 1, 2 or 3
extern int32_t g_scale;     // each logical pixel covers g_scale x g_scale window pixels
// The least scale the host wants whatever the desktop's size: 1, or in a page the device
// pixels of a CSS pixel rounded up, so a tablet's text is never smaller than the page's.
extern int32_t g_scaleFloor;

// Below this the logical desktop would be too cramped to use a larger scale.
constexpr int32_t kScaleMinW = 1180, kScaleMinH = 700;
// The smallest back buffer; a tinier window shows its top-left part.
constexpr int32_t kBackMinW = 320, kBackMinH = 240;

// The largest k in 2..dpiScale keeping the logical desktop at least
// kScaleMinW x kScaleMinH, else 1.
int32_t ScaleFor(int32_t dpiScale, int32_t clientW, int32_t clientH);
// g_scale = ScaleFor(g_dpiScale, g_cw, g_ch), at least g_scaleFloor.
void ApplyScaleRule();
// Re-creates the buffer at ceil(g_cw / g_scale) x ceil(g_ch / g_scale), at
// least kBackMinW x kBackMinH, and resets the drawing clip to the whole buffer.
// The old pixels are not kept: the next frame redraws everything.
void MakeBackbuffer();

// Start-up values: 800 x 600 buffer, client 1 x 1, scales and floor 1, clip = whole buffer.
void ResetSurface();
