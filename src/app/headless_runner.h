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

// The same run in steps, for a host that must get control back between frames (the page):
// BeginHeadless, StepHeadless until it returns false, then FinishHeadless. The steps make
// the very frames RunHeadless makes, however a host spaces them.

// Starts the run; false when it ended before its first command (a bad option, an unreadable
// script, the file handed to a running copy), with its exit code in `code`.
bool BeginHeadless(const std::vector<std::string>& args, int& code);
// Carries out one frame of a `frames` command or one other command; false once the run is over
// (the script done, the program quit or a command failed).
bool StepHeadless();
// Ends a begun run, whether or not its steps are all done; returns its exit code.
int FinishHeadless();
