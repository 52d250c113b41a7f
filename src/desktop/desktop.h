// The desktop behind the windows: teal background and four icons.
#pragma once

#include <cstdint>

extern int32_t selIcon;  // selected desktop icon, -1 none

// Background and icons; a double-click on an icon runs its command. Drawn first.
void DrawDesktop();
