#include "web/web_script.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/headless_runner.h"
#include "app/script.h"
#include "platform/posix_env.h"
#include "web/web_files.h"
#include "web/web_page.h"

namespace {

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

}  // namespace

int RunScriptInPage(const std::vector<std::string>& args) {
    const std::vector<ScriptCommand> commands = ReadCommands(ScriptPath(args));
    if (const ScriptCommand* wait = FirstWait(commands)) {
        std::fprintf(stderr, "gravilune : ligne %d : wait n'est pas possible dans la page\n", wait->line);
        return kExitScriptError;
    }
    // The headless platform finds the documents folder as a desktop session does, through XDG_DOCUMENTS_DIR.
    setenv("XDG_DOCUMENTS_DIR", NarrowUtf8(kWebDocumentsDir).c_str(), 1);
    const int code = RunHeadless(args);
    PublishOutputs(commands);
    return code;
}
