// The window manager: default layout, keeping windows reachable, stacking,
// minimising, maximising, closing, and the mouse handling of frames.
#pragma once

#include <cstdint>

#include "desktop/windows.h"
#include "kit/rect.h"

constexpr int32_t kTaskbarH = 28;      // the bottom rows of the desktop
constexpr int32_t kKeepVisibleX = 80;  // px of a window that always stay on the desktop
constexpr int32_t kTitleGrabH = 52;    // the top edge stays this far above the desktop's bottom
constexpr int32_t kSizeCorner = 16;    // the resize corner's square

// Title-bar geometry, shared by the drawing and the hit tests.
inline Rect TitleBarRect(const Rect& r) { return {r.l + 4, r.t + 4, r.r - 4, r.t + 22}; }
inline Rect CloseBtnRect(const Rect& r) { return {r.r - 22, r.t + 6, r.r - 6, r.t + 20}; }
inline Rect MaxBtnRect(const Rect& r) { return {r.r - 40, r.t + 6, r.r - 24, r.t + 20}; }
inline Rect MinBtnRect(const Win& w) {
    const int32_t m = w.rect.r - (w.canMax ? 58 : 40);
    return {m, w.rect.t + 6, m + 16, w.rect.t + 20};
}
// The desktop above the taskbar: what a maximised window covers.
Rect DesktopArea();

// Places the ten windows for the current desktop size W x H, each within the desktop
// (shrunk to it where it is smaller), un-maximises the Laboratory window and clamps everything.
void LayoutDefault();
// Maximised windows are fitted to the desktop, the others moved back within reach.
void ClampAll();
// Moves (never resizes) w so that 80 px stay visible horizontally and its top
// edge stays between 0 and H - 52, where the title bar can be grabbed.
void ClampWin(Win& w);

// Top of the stacking order with the focus; a window that stays on top (its row's
// alwaysOnTop), when open, stays above whatever else is raised.
void Raise(int32_t id);
// Called after setting the window's `minimized`: a focused window hands the
// focus to the topmost visible window (or none).
void MinWin(int32_t id);
void ToggleMax(int32_t id);
// Hides the window and runs its `closed` routine; a window whose row says closing asks to quit
// (the Laboratory) is never closed: its close button asks whether to quit.
void CloseWin(int32_t id);
// The one question the program asks: whether to quit (a "Oui" / "Non" box).
void AskQuit();
// What every "open this window" command does: show it, un-minimise it, raise it.
void OpenWin(int32_t id);

// Title-bar buttons, dragging, resizing and raising on a press. Runs once per
// frame after hoverWin is known; consumes the presses it acts on. True when a
// resize ended, so that what depends on window sizes (the camera) is framed again.
bool ChromeInput();
