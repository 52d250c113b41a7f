// The state dump written by the headless `dump`: every section of the program,
// listed in one array. docs/headless.md lists the lines.
#pragma once

#include <string>

// Every section's lines, in order, each ending in a line feed.
std::string DumpState();
