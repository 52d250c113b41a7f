// Entry point: the windowed program, or the headless runner for tests and
// scripted demonstrations, which never touches the display.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_runner.h"
#include "platform/posix_desktop_session.h"
#include "sdl/sdl_host.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> code = AnswerStandardOptions(args, std::cout, std::cerr)) return *code;
    // Both modes hand scene files to a copy already running on this display.
    PosixDesktopSession desktop;
    SetDesktopSession(&desktop);
    if (std::find(args.begin(), args.end(), "--headless") != args.end()) return RunHeadless(args);
    return RunWindowed(args);
}
