// The ten desktop windows: the table of what each one is, and their live
// state, stacking order and focus.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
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
// (the upper layers' half of the row, its routines, is in app/window_contents.cpp).
// A label left empty (nullptr) is the title.
struct WinSpec {
    const wchar_t* title;
    const wchar_t* taskName;  // its taskbar button
    bool openAtStart, canMax, resizable;
    int32_t minW, minH;                         // the smallest size a resize leaves, frame included
    Rect (*defaultRect)(int32_t w, int32_t h);  // its place in the default layout of a w x h desktop
    int32_t openCmd;             // the command that opens it (desktop/commands.h); kCmdNone: the program alone
    const wchar_t* openLabel;    // that command's label in the menus
    const wchar_t* startLabel;   // its Start menu entry when it has a command; the entries follow the table's order
    int32_t menu;                // the pull-down menu (menuNames index) that lists its command, kNoMenu: none
    bool alwaysOnTop = false;    // stays above whatever else is raised while it is open
    bool closeAsksQuit = false;  // its close button asks whether to quit instead of closing it
    bool keepsKeyboard = false;  // while it has the focus only the shortcuts of its scope (its id) act
};
constexpr int32_t kNoMenu = -1;
extern const WinSpec kWinSpecs[kWinCount];
// The start-up stacking order, bottom first: every window id once.
extern const int32_t kStartStacking[kWinCount];

// The window opened by command `cmd`, or -1.
int32_t WindowOfCommand(int32_t cmd);
// Window `id`'s taskbar label, its open command's label and its Start menu entry: the title where
// its row leaves them empty.
const wchar_t* TaskName(int32_t id);
const wchar_t* OpenLabel(int32_t id);
const wchar_t* StartLabel(int32_t id);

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

// A title-bar drag (dx, dy: mouse minus the window's top-left at the press) or a
// resize (dx, dy: the window's right and bottom minus the mouse at the press).
struct WinGesture {
    int32_t win = -1;  // -1: none in progress
    int32_t dx = 0, dy = 0;
};

// A window's contents routine: draws inside the window (given its whole
// rectangle, frame included) and reacts to this frame's input. The drawing is
// already clipped to the client rectangle. The body-properties window's
// routine brackets its content in its own scroll area.
using WinContents = void (*)(Win& w);

// What the upper layers give a window (app/window_contents.cpp installs them from its row).
struct WinRoutines {
    WinContents contents = nullptr;
    void (*beforeFrame)() = nullptr;  // every frame before anything is drawn, open or not
    void (*closed)() = nullptr;       // after the user closed it
};

// The windows as kWinSpecs starts them, every rectangle (0, 0, 100, 100) until the layout places them.
std::array<Win, kWinCount> StartWindows();

// The desktop's windows: their live state, the stacking order, the focus, the
// gesture in progress and the routines the upper layers installed.
struct WindowTable {
    std::array<Win, kWinCount> wins = StartWindows();
    std::vector<int32_t> zord{std::begin(kStartStacking), std::end(kStartStacking)};  // bottom first
    int32_t focusWin = kWinLab;
    int32_t hoverWin = -1;
    WinGesture dragS;
    WinGesture rszS;
    // The windows follow the default layout when the host window is resized, until
    // the user first moves or resizes one of them.
    bool layoutAuto = true;
    std::array<WinRoutines, kWinCount> routines{};  // empty until the windows' owners install them
};
extern WindowTable windowTable;

extern const wchar_t* const kLabDefaultTitle;  // "Laboratoire de physique - Gravilune"

// Puts the window table back to its start-up values, the routines removed.
void ResetWindows();

// The part of a window that its contents routine draws in.
inline Rect ClientRect(const Win& w) { return Inset(w.rect, 4, 23, 4, 4); }
