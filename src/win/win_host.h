// The windowed Windows program: the host window of class "Gravilune", its
// messages, the main loop and the presentation of the back buffer.
#pragma once

#include <string>
#include <vector>

class WinDesktopSession;

// `args` are the command-line arguments after the program name, in UTF-8:
// [--seed N] [SCENE]. `session` receives the hand-overs that reach the window.
// Returns the process exit code.
int RunWindowed(const std::vector<std::string>& args, WinDesktopSession& session);
