// The desktop behind the windows (teal, four icons), the taskbar with its
// Start button, task buttons and clock, and the Start menu.
#pragma once

#include <cstdint>
#include <string>

extern int32_t selIcon;  // selected desktop icon, -1 none

// Background and icons; a double-click on an icon runs its command. Drawn first.
void DrawDesktop();
// The taskbar and its buttons; drawn after every window.
void DrawTaskbar();
// Fills pop with the Start menu's items (the caller sets its kind and opens it).
void BuildStartMenu();
// Width of each task button for n open windows on a desktop `desktopW` wide.
int32_t TaskButtonWidth(int32_t n, int32_t desktopW);
// "HH:MM", 24-hour clock.
std::wstring ClockText(int hour, int minute);
void ResetDesktop();
