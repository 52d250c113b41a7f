// Entry point of the web page: the interactive program on the canvas, or, with
// the headless options the page passes for index.html?script=..., a scripted run.
#include <algorithm>
#include <string>
#include <vector>

#include "web/web_host.h"
#include "web/web_script.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--headless") != args.end()) return RunScriptInPage(args);
    RunPage();
    return 0;
}
