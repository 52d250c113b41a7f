// The ten desktop windows: the table of what each one is, and their live
// state, stacking order and focus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/rect.h"

enum WinId : int32_t {
    kWinLab = 0,
    kWinProps = 1,
    kWinMonitor = 2,
    kWinLaws = 3,
    kWinBody = 4,
    kWinCalc = 5,
    kWinTable = 6,
    kWinExtra = 7,
    kWinScenes = 8,
    kWinPowder = 9,
    kWinCount = 10,
};

// Codes of hoverWin besides a window id.
constexpr int32_t kHoverDesktop = -1, kHoverTaskbar = -2, kHoverMenu = -3, kHoverModal = -4;

// Everything that makes a window what it is, one row per window in kWinSpecs
// (the upper layers' half of the row, its contents, is in app/window_contents.cpp).
struct WinSpec {
    const wchar_t* title;
    const wchar_t* taskName;  // its taskbar button
    bool openAtStart, canMax, resizable;
    int32_t minW, minH;                         // the smallest size a resize leaves, frame included
    Rect (*defaultRect)(int32_t w, int32_t h);  // its place in the default layout of a w x h desktop
    int32_t stackPlace;                         // in the start-up stacking order, 0 at the bottom
    int32_t openCmd;            // the command that opens it (desktop/commands.h); kCmdNone: the program alone
    const wchar_t* openLabel;   // that command's label in the menus
    const wchar_t* startLabel;  // its Start menu entry, nullptr: none; the entries follow the table's order
    int32_t menu;               // the pull-down menu (menuNames index) that lists its command, kNoMenu: none
};
constexpr int32_t kNoMenu = -1;
extern const WinSpec kWinSpecs[kWinCount];

// The window opened by command `cmd`, or -1.
int32_t WindowOfCommand(int32_t cmd);

struct Win {
    std::wstring title;
    std::wstring taskName;  // taskbar button label
    Rect rect;              // frame included
    Rect restore;           // rectangle to return to from maximised
    bool open = false;
    bool minimized = false;
    bool maximized = false;
    bool canMax = false;
    bool resizable = false;
    int32_t minW = 0, minH = 0;
};

extern Win wins[kWinCount];
extern std::vector<int32_t> zord;  // bottom first
extern int32_t focusWin;
extern int32_t hoverWin;

// A title-bar drag (dx, dy: mouse minus the window's top-left at the press) or a
// resize (dx, dy: the window's right and bottom minus the mouse at the press).
struct WinGesture {
    int32_t win = -1;  // -1: none in progress
    int32_t dx = 0, dy = 0;
};
extern WinGesture dragS;
extern WinGesture rszS;
// The windows follow the default layout when the host window is resized, until
// the user first moves or resizes one of them.
extern bool layoutAuto;

// A window's contents routine: draws inside the window (given its whole
// rectangle, frame included) and reacts to this frame's input. The drawing is
// already clipped to the client rectangle. The body-properties window's
// routine brackets its content in its own scroll area.
using WinContents = void (*)(Win& w);
// One routine per window id, empty until the window's owner installs it.
extern WinContents winContents[kWinCount];
// Run at the start of every frame, before anything is drawn: the body editor
// opens or closes its window to follow the selection and the pause.
extern void (*updateEditorHook)();

extern const wchar_t* const kLabDefaultTitle;  // "Laboratoire de physique - Gravilune"

// Puts every window, the stacking order, focus and gestures back to their
// start-up values from kWinSpecs (every rectangle (0, 0, 100, 100) until the
// layout places them).
void ResetWindows();

// The part of a window that its contents routine draws in.
inline Rect ClientRect(const Win& w) { return Inset(w.rect, 4, 23, 4, 4); }
