// What each command does: the rows of the command table of desktop/commands.h.
#pragma once

#include <cstdint>
#include <string>

extern const wchar_t* const kHelpText;  // the nine lines of "Commandes"
// Name, version, what the program is, licence and where the scenes are kept.
std::wstring AboutText();

// Fills the command table (desktop/commands.h) with every command's row and action.
void InstallCommands();
