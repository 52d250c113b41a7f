// The desktop behind the windows: teal background and four icons.
#pragma once

#include <cstdint>

// The desktop's program-wide state.
struct DesktopState {
    int32_t selIcon = -1;  // selected desktop icon, -1 none
};
extern DesktopState desk;

// Background and icons; a double-click on an icon runs its command. Drawn first.
void DrawDesktop();
