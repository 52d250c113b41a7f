// Entry point of the web page: the interactive program on the canvas (opening
// the scene of a link, when the page passes its file), or, with the headless
// options the page passes for index.html?script=..., a scripted run.
#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "web/web_host.h"
#include "web/web_script.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The wide printf of this C library passes text through the multibyte conversion,
    // which in its "C" locale stops at the first character beyond ASCII ("é").
    // Only the character type changes: numbers stay in the C locale.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    if (std::find(args.begin(), args.end(), "--headless") != args.end())
        RunScriptInPage(args);
    else  // the page passes one argument at most: the scene a link held, copied to a file
        RunPage(args.empty() ? std::string() : args.front());
    return 0;
}
