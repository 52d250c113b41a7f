// The upper layers' half of each window's row in the window table
// (desktop/windows.h): its routines (contents, before-frame hook, what closing
// does, where typed characters go) and what opening it involves.
#pragma once

#include <cstdint>

// Installs every window's routines in the window table.
void InstallWindowContents();
// The same for window `id` alone (a test of one window).
void InstallWindowContents(int32_t id);

// A character typed while window `id` keeps the keyboard goes to its row's typing routine, if any
// (the calculator's key queue).
void TypeIntoWindow(int32_t id, wchar_t ch);

// The action of a window's open command (given the command's id): refreshes what
// the window shows when it needs it, then opens and raises it.
void OpenWindowCommand(int32_t cmd);
