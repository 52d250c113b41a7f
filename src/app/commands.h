// What each command does: the actions behind the identifiers of desktop/commands.h.
#pragma once

#include <cstdint>
#include <string>

extern const wchar_t* const kHelpText;  // the nine lines of "Commandes"
// Name, version, what the program is, licence and where the scenes are kept.
std::wstring AboutText();

// Runs command `id`; unknown ids (20 to 99, negative) do nothing.
void RunAppCmd(int32_t id);
// Makes RunCmd run RunAppCmd.
void InstallCommands();
