// The upper layers' half of each window's row in the window table
// (desktop/windows.h): its contents routine and what opening it involves.
#pragma once

#include <cstdint>

// Gives every window its contents routine and installs the body editor's hooks.
void InstallWindowContents();
// The same for window `id` alone (a test of one window).
void InstallWindowContents(int32_t id);

// The action of a window's open command (given the command's id): refreshes what
// the window shows when it needs it, then opens and raises it.
void OpenWindowCommand(int32_t cmd);
