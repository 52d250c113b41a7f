// The options every start answers before anything else: --help and --version
// print and end the run without a window; an option the program does not know
// ends it with a short complaint, as command-line programs conventionally do.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/startup.h"

// Exit code of a start whose command line cannot be understood.
constexpr int kExitUsage = 2;

// The name and version, one line.
std::string VersionText();

// The usage: the scene argument, the headless options, where scenes are kept.
std::string UsageText();

// Looks at `args` (after the program name): --help or --version writes its text
// to `out` and gives 0; an unknown option writes a short error to `err` and gives
// kExitUsage; otherwise nothing is written and the start goes on (nullopt).
// Option values are skipped, so `--script -x` is no unknown option.
std::optional<int> AnswerStandardOptions(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The windowed program's arguments, [--seed N] [SCENE], into `start` (only the first
// scene path counts). False, with a French complaint on `err`, for an invalid seed.
bool ParseWindowedArgs(const std::vector<std::string>& args, StartOptions& start, std::ostream& err);
