#include "desktop/reset.h"

#include "desktop/commands.h"
#include "desktop/desktop.h"
#include "desktop/menu.h"
#include "desktop/modal.h"
#include "desktop/windows.h"
#include "desktop/wm.h"

void ResetDesktop() {
    ResetWindows();
    for (WinContents& c : winContents) c = nullptr;
    updateEditorHook = nullptr;
    ResetMenu();
    ResetModal();
    selIcon = -1;
    onWinClosed = nullptr;
    SetCommands({});
}
