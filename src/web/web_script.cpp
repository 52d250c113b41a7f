#include "web/web_script.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/headless_runner.h"
#include "app/script.h"
#include "platform/utf8.h"
#include "web/web_files.h"
#include "web/web_page.h"

namespace {

// The run's share of each turn of the browser's event loop: the rest answers the user,
// draws the page and runs its timers, so even a script of endless frames leaves the tab alive.
constexpr double kSliceMs = 10;

std::vector<ScriptCommand> scriptCommands;  // the run's script, to publish what it wrote

std::string ScriptPath(const std::vector<std::string>& args) {
    const auto it = std::find(args.begin(), args.end(), "--script");
    return it != args.end() && it + 1 != args.end() ? *(it + 1) : std::string();
}

// The script's commands, or none when it cannot be read or parsed: the runner then says why.
std::vector<ScriptCommand> ReadCommands(const std::string& path) {
    std::vector<ScriptCommand> commands;
    std::ifstream file(path);
    ScriptError ignored;
    if (!file || !ParseScript(file, commands, ignored)) commands.clear();
    return commands;
}

const ScriptCommand* FirstWait(const std::vector<ScriptCommand>& commands) {
    const auto it =
        std::find_if(commands.begin(), commands.end(), [](const ScriptCommand& c) { return c.op == ScriptOp::Wait; });
    return it == commands.end() ? nullptr : &*it;
}

// In the script's order, each output once; a command the run never reached wrote nothing.
void PublishOutputs(const std::vector<ScriptCommand>& commands) {
    std::vector<std::string> published;
    for (const ScriptCommand& c : commands) {
        if (c.op != ScriptOp::Dump && c.op != ScriptOp::Screenshot) continue;
        std::error_code ignored;
        if (std::find(published.begin(), published.end(), c.path) != published.end() ||
            !std::filesystem::is_regular_file(c.path, ignored))
            continue;
        published.push_back(c.path);
        if (c.op == ScriptOp::Dump)
            gvl_page_publish_dump(c.path.c_str());
        else
            gvl_page_publish_shot(c.path.c_str());
    }
}

void EndRun(int code) {
    PublishOutputs(scriptCommands);
    gvl_page_script_ended(code);
}

// One turn of the loop: steps for about kSliceMs, at least one.
void RunSlice() {
    const double end = emscripten_get_now() + kSliceMs;
    bool more = true;
    do {
        more = StepHeadless();
    } while (more && emscripten_get_now() < end);
    if (more) return;
    emscripten_cancel_main_loop();
    EndRun(FinishHeadless());
}

}  // namespace

void RunScriptInPage(const std::vector<std::string>& args) {
    scriptCommands = ReadCommands(ScriptPath(args));
    if (const ScriptCommand* wait = FirstWait(scriptCommands)) {
        std::fprintf(stderr, "gravilune : ligne %d : wait n'est pas possible dans la page\n", wait->line);
        gvl_page_script_ended(kExitScriptError);
        return;
    }
    // The headless platform finds the documents folder as a desktop session does, through XDG_DOCUMENTS_DIR.
    setenv("XDG_DOCUMENTS_DIR", NarrowUtf8(kWebDocumentsDir).c_str(), 1);
    int code = 0;
    if (!BeginHeadless(args, code)) {
        EndRun(code);
        return;
    }
    // Between two turns the browser runs its own tasks; a message, unlike a timer or an
    // animation frame, comes back at once and also in a tab in the background.
    emscripten_set_main_loop(RunSlice, 0, false);
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}
