// The Laboratory window (window 0): menu bar, toolbar, the viewport in its
// sunken frame, and the status bar.
#pragma once

#include <cstdint>
#include <string>

#include "desktop/windows.h"
#include "kit/rect.h"

// Geometry from the window's rectangle (frame included).
constexpr int32_t kMenuBarX = 6;  // first title from the left edge
constexpr int32_t kMenuBarTop = 24, kMenuBarBottom = 41;
constexpr int32_t kMenuTitlePad = 14;  // title box = text width + this
constexpr int32_t kToolbarTop = 45, kToolbarBottom = 71;

// The box of menu-bar title `index` in a window whose rectangle is rc.
Rect MenuTitleBox(const Rect& rc, int32_t index);
// Opens pull-down menu `index` of the laboratory window's menu bar (counted round the
// bar, so −1 is the last) with its first item highlighted for the keyboard. False,
// with nothing opened, while the laboratory window is closed or minimised.
bool OpenBarMenu(int32_t index);
// The viewport inside the window: inside the sunken frame of the viewport area.
Rect ViewportRect(const Rect& rc);
// The hint of the status bar's first box for a tool.
const wchar_t* ToolHint(int32_t tool);

// The status bar's middle and right texts: the time factor with the clock's
// state, and the frame rate.
std::wstring TimeStatusText();
std::wstring FpsText();

// The window's contents routine, run by the frame cycle with its rectangle.
void DrawLabWindow(Win& w);
