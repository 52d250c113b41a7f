#include "app/window_contents.h"

#include "desktop/windows.h"
#include "desktop/wm.h"
#include "lab/lab_window.h"
#include "lab/laws_window.h"
#include "lab/monitor_window.h"
#include "sandbox/powder_window.h"
#include "tools/calc.h"
#include "tools/calc_window.h"
#include "tools/editor_window.h"
#include "tools/extra_window.h"
#include "tools/props_window.h"
#include "tools/scenes_window.h"
#include "tools/table_window.h"

namespace {

// The upper layers' half of a window's row: its routines (desktop/windows.h), where the
// characters typed while it keeps the keyboard go, and what its open command does first.
struct WinParts {
    WinRoutines routines;
    void (*typed)(wchar_t) = nullptr;
    void (*beforeOpen)() = nullptr;  // run by its open command before the window opens
};

void TypeIntoCalculator(wchar_t ch) { calc.calcKeys.push_back(ch); }

// Indexed by window id, in the order of kWinSpecs.
const WinParts kWinParts[kWinCount] = {
    {{DrawLabWindow}},
    {{DrawProps}},
    {{DrawMonitor}},
    {{DrawLaws}},
    {{.contents = DrawEditorWindow, .beforeFrame = UpdateEditor, .closed = NoteEditorClosed}},
    {{DrawCalc}, TypeIntoCalculator},
    {{DrawTable}},
    {{DrawExtra}},
    {{DrawScenes}, nullptr, PrepareScenesWindow},
    {{DrawPowder}},
};

}  // namespace

void InstallWindowContents(int32_t id) { windowTable.routines[id] = kWinParts[id].routines; }

void InstallWindowContents() {
    for (int32_t id = 0; id < kWinCount; ++id) InstallWindowContents(id);
}

void TypeIntoWindow(int32_t id, wchar_t ch) {
    if (kWinParts[id].typed) kWinParts[id].typed(ch);
}

void OpenWindowCommand(int32_t cmd) {
    const int32_t id = WindowOfCommand(cmd);
    if (id < 0) return;
    if (kWinParts[id].beforeOpen) kWinParts[id].beforeOpen();
    OpenWin(id);
}
