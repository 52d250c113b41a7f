// Scripted runs in the page (index.html?script=NAME): the headless runner on
// the script the page fetched, then every dump and screenshot the script wrote
// published in the page under the name the script gave it.
#pragma once

#include <string>
#include <vector>

// Starts the run of `args` (as for RunHeadless) and returns; the run goes on in slices
// between the browser's own tasks and ends with gvl_page_script_ended. A script that
// waits in real time is refused (kExitScriptError). The scene folder is the interactive
// page's, held in memory only.
void RunScriptInPage(const std::vector<std::string>& args);
