// What each command does: the rows of the command table of desktop/commands.h.
#pragma once

#include <cstdint>
#include <string>

// The text of "Commandes": the mouse's gestures in words, and every global shortcut as the
// command table says it, key and hint.
std::wstring HelpText();
// Name, version, what the program is, licence and where the scenes are kept.
std::wstring AboutText();

// Fills the command table (desktop/commands.h) with every command's row and action.
void InstallCommands();
