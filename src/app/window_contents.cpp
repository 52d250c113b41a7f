#include "app/window_contents.h"

#include "desktop/windows.h"
#include "desktop/wm.h"
#include "lab/lab_window.h"
#include "lab/laws_window.h"
#include "lab/monitor_window.h"
#include "sandbox/powder_window.h"
#include "tools/calc_window.h"
#include "tools/editor_window.h"
#include "tools/extra_window.h"
#include "tools/props_window.h"
#include "tools/scenes_window.h"
#include "tools/table_window.h"

namespace {

struct WinParts {
    WinContents contents;
    void (*hooks)() = nullptr;       // installed with the contents
    void (*beforeOpen)() = nullptr;  // run by its open command before the window opens
};

// Indexed by window id, in the order of kWinSpecs.
const WinParts kWinParts[kWinCount] = {
    {DrawLabWindow},
    {DrawProps},
    {DrawMonitor},
    {DrawLaws},
    {DrawEditorWindow, InstallEditorHooks},
    {DrawCalc},
    {DrawTable},
    {DrawExtra},
    {DrawScenes, nullptr, PrepareScenesWindow},
    {DrawPowder},
};

}  // namespace

void InstallWindowContents(int32_t id) {
    winContents[id] = kWinParts[id].contents;
    if (kWinParts[id].hooks) kWinParts[id].hooks();
}

void InstallWindowContents() {
    for (int32_t id = 0; id < kWinCount; ++id) InstallWindowContents(id);
}

void OpenWindowCommand(int32_t cmd) {
    const int32_t id = WindowOfCommand(cmd);
    if (id < 0) return;
    if (kWinParts[id].beforeOpen) kWinParts[id].beforeOpen();
    OpenWin(id);
}
