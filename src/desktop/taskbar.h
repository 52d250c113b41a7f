// The taskbar: Start button and menu, one button per open window, the clock.
#pragma once

#include <cstdint>
#include <string>

// The taskbar and its buttons; drawn after every window.
void DrawTaskbar();
// Fills pop with the Start menu's items: the windows' entries (kWinSpecs), then
// "À propos de..." and "Arrêter..." (the caller sets its kind and opens it).
void BuildStartMenu();
// Width of each task button for n open windows on a desktop `desktopW` wide.
int32_t TaskButtonWidth(int32_t n, int32_t desktopW);
// "HH:MM", 24-hour clock.
std::wstring ClockText(int hour, int minute);
