// `gravilune --headless [--size WxH] [--script FILE] [--clock HH:MM] [--seed N] [SCENE]`:
// the same start-up and the very same Frame into the same back buffer, with no
// window, a fixed frame time of 1/60 s and input read from a script
// (standard input without --script). docs/headless.md describes the language.
#pragma once

#include <string>
#include <vector>

constexpr int kExitScriptError = 2;  // bad option, unknown command, unreadable script, failed output file

// `args` are the command-line arguments after the program name ("--headless" may be among them).
// Returns the process exit code.
int RunHeadless(const std::vector<std::string>& args);
