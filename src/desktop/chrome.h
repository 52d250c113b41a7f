// The look of a desktop window's frame: border, title bar, its three buttons and the size grip.
#pragma once

#include "desktop/windows.h"

// Frame, title bar and title buttons of an open, non-minimised window. The
// buttons have no pressed look: they act on the press (ChromeInput).
void DrawChrome(const Win& w, bool active);
// The ridged corner of a resizable window, over the bottom-right of r.
void DrawSizeGrip(const Rect& r);
// Colour of the title-bar band whose left edge is `offset` px into a bar of
// gradient length n, between start and end (0x00BBGGRR), channels truncated.
uint32_t TitleBandColour(uint32_t start, uint32_t end, int32_t offset, int32_t n);
