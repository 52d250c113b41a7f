// Scripted runs in the page (index.html?script=NAME): the headless runner on
// the script the page fetched, then every dump and screenshot the script wrote
// published in the page under the name the script gave it.
#pragma once

#include <string>
#include <vector>

// `args` as for RunHeadless. A script that waits in real time is refused
// (kExitScriptError): the page runs the whole script without yielding.
// The scene folder is the interactive page's, held in memory only.
int RunScriptInPage(const std::vector<std::string>& args);
