/*
 * Resets windows, menus and the message box, then the desktop state, and empties the command
 * table.
 */
#include "desktop/reset.h"

#include "desktop/commands.h"
#include "desktop/desktop.h"
#include "desktop/menu.h"
#include "desktop/modal.h"
#include "desktop/windows.h"
#include "desktop/wm.h"

void ResetDesktop() {
    ResetWindows();
    ResetMenu();
    ResetModal();
    desk = DesktopState{};
    SetCommands({});
}
