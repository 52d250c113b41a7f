// Entry point of the Windows program: the windowed program, or the headless
// runner for tests and scripted demonstrations, which never opens a window.
// windows.h first: the other Windows headers rely on its definitions.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_runner.h"
#include "platform/posix_env.h"
#include "platform/win_desktop_session.h"
#include "win/win_host.h"

namespace {

// The arguments after the program's name, in UTF-8 as the rest of the program takes them.
std::vector<std::string> Arguments() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return args;  // taken as no argument at all
    for (int i = 1; i < count; ++i) args.push_back(NarrowPath(argv[i]));
    LocalFree(argv);
    return args;
}

bool HasUsableHandle(DWORD which) {
    HANDLE h = GetStdHandle(which);
    return h && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

// A program of the window subsystem starts without a console: what it prints goes
// to the console of the command prompt it was started from, unless the output was
// redirected to a file or a pipe, which then keeps it.
void UseParentConsole() {
    if (HasUsableHandle(STD_OUTPUT_HANDLE) && HasUsableHandle(STD_ERROR_HANDLE)) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    SetConsoleOutputCP(CP_UTF8);
    if (!HasUsableHandle(STD_OUTPUT_HANDLE)) std::freopen("CONOUT$", "w", stdout);
    if (!HasUsableHandle(STD_ERROR_HANDLE)) std::freopen("CONOUT$", "w", stderr);
    std::ios::sync_with_stdio(true);
}

bool WantsConsole(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a.rfind("--", 0) == 0; });
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::vector<std::string> args = Arguments();
    if (WantsConsole(args)) UseParentConsole();
    if (const std::optional<int> code = AnswerStandardOptions(args, std::cout, std::cerr)) {
        std::cout.flush();
        return *code;
    }
    // Both modes hand scene files to a copy already running in this session.
    WinDesktopSession desktop;
    SetDesktopSession(&desktop);
    int code;
    if (std::find(args.begin(), args.end(), "--headless") != args.end())
        code = RunHeadless(args);
    else
        code = RunWindowed(args, desktop);
    SetDesktopSession(nullptr);
    std::cout.flush();
    return code;
}
