// The windowed program: the SDL2 host window, its event handling, the main
// loop and the presentation of the back buffer.
#pragma once

#include <string>
#include <vector>

// `args` are the command-line arguments after the program name: [--seed N] [SCENE].
// Returns the process exit code.
int RunWindowed(const std::vector<std::string>& args);
