#include "platform/association.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/files.h"
#include "platform/mime_handler.h"
#include "platform/utf8.h"

extern char** environ;

namespace {

constexpr char kDefaultsSection[] = "[Default Applications]";
constexpr char kUserIconTheme[] = "/icons/hicolor";

std::vector<pid_t> helpers;  // cache-refresh tools started and not yet collected

std::string ExecutablePath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

bool WriteText(const std::string& path, const std::string& text) { return WriteFileAtomically(WidenUtf8(path), text); }

bool IsOurDefaultLine(const std::string& line) {
    size_t eq = line.find('=');
    return eq != std::string::npos && TrimBlanks(line.substr(0, eq)) == kGvlMimeType;
}

// Sets our default handler in mimeapps.list and leaves every other line as it was.
std::string WithDefaultHandler(const std::string& text) {
    const std::string ours = std::string(kGvlMimeType) + "=" + kGvlDesktopId + ";";
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    bool inDefaults = false, placed = false;
    size_t header = std::string::npos;
    for (size_t i = 0; i < lines.size() && !placed; ++i) {
        std::string t = TrimBlanks(lines[i]);
        if (!t.empty() && t[0] == '[') {
            inDefaults = t == kDefaultsSection;
            if (inDefaults) header = i;
        } else if (inDefaults && IsOurDefaultLine(t)) {
            lines[i] = ours;
            placed = true;
        }
    }
    if (!placed && header != std::string::npos) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(header) + 1, ours);
    } else if (!placed) {
        if (!lines.empty() && !TrimBlanks(lines.back()).empty()) lines.push_back("");
        lines.push_back(kDefaultsSection);
        lines.push_back(ours);
    }
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// Started without a shell and never waited for: a slow cache update must not freeze the laboratory.
void StartHelper(const char* tool, const std::string& arg) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    std::string toolName = tool;
    char* argv[] = {toolName.data(), const_cast<char*>(arg.c_str()), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, tool, &actions, nullptr, argv, environ) == 0) helpers.push_back(pid);
    posix_spawn_file_actions_destroy(&actions);
}

bool RunsExecutable(const std::string& entryPath, const std::string& exe) {
    return ExecProgram(DesktopEntryValue(ReadWholeFile(entryPath), "Exec")) == exe;
}

bool IsInFolder(const std::string& path, const std::string& folder) {
    return path.compare(0, folder.size() + 1, folder + "/") == 0;
}

// The entry a system-wide installation of this executable put in a data folder; empty when none.
std::string SystemEntryFor(const std::string& exe) {
    const std::string data = DataHome();
    for (const std::string& folder : DataFolders()) {
        const std::string entry = folder + "/applications/" + kGvlDesktopId;
        if (folder != data && access(entry.c_str(), R_OK) == 0 && RunsExecutable(entry, exe)) return entry;
    }
    return {};
}

// An installed copy, its system entry the desktop's handler of scenes: the per-user registration is not needed.
bool SystemEntryOpensScenes(const std::string& exe) {
    const std::string handler = DefaultHandlerEntry(kGvlMimeType);
    const std::string data = DataHome();
    return !handler.empty() && !IsInFolder(handler, data) && RunsExecutable(handler, exe);
}

// The hidden handler entry a build-folder copy wrote has the id of the installed
// entry and would hide it from the menus: an installed copy removes it.
void DropShadowingHandlerEntry(const std::string& exe) {
    const std::string data = DataHome();
    if (data.empty()) return;
    const std::string userEntry = data + "/applications/" + kGvlDesktopId;
    if (DesktopEntryValue(ReadWholeFile(userEntry), "NoDisplay") != "true" || SystemEntryFor(exe).empty()) return;
    if (unlink(userEntry.c_str()) == 0) StartHelper("update-desktop-database", data + "/applications");
}

void WriteUserAssociation(const std::string& exe) {
    const std::string data = DataHome();
    const std::string config = ConfigHome();
    if (data.empty() || config.empty()) return;

    MakeFolderPath(data + "/mime/packages");
    MakeFolderPath(data + "/applications");
    MakeFolderPath(config);
    if (!WriteText(data + "/mime/packages/" + kGvlMimePackage, MimePackageText())) return;
    if (!WriteText(data + "/applications/" + kGvlDesktopId, DesktopEntryText(DesktopExecLine(exe), EntryKind::Handler)))
        return;
    std::string mimeapps = config + "/mimeapps.list";
    if (!WriteText(mimeapps, WithDefaultHandler(ReadWholeFile(mimeapps)))) return;
    WriteIconTheme(data + kUserIconTheme);

    StartHelper("update-mime-database", data + "/mime");
    StartHelper("update-desktop-database", data + "/applications");
}

}  // namespace

void AssociateGvl() {
    ReapAssociationHelpers();
    const std::string exe = ExecutablePath();
    if (exe.empty()) return;
    DropShadowingHandlerEntry(exe);
    if (SystemEntryOpensScenes(exe)) return;
    WriteUserAssociation(exe);
}

void CheckGvlAssociation() {
    const std::string exe = ExecutablePath();
    const std::string data = DataHome();
    if (exe.empty() || data.empty()) return;
    const std::string handler = DefaultHandlerEntry(kGvlMimeType);
    // An entry written before the program had an icon names none: it is written again.
    if (handler.empty() || !RunsExecutable(handler, exe) || DesktopEntryValue(ReadWholeFile(handler), "Icon").empty()) {
        AssociateGvl();
        return;
    }
    // Ours already, and the user's own edits stay; only missing icons are put back.
    const std::string icons = data + kUserIconTheme;
    if (IsInFolder(handler, data) && access(LargestProgramIconPath(icons).c_str(), F_OK) != 0) WriteIconTheme(icons);
}

void ReapAssociationHelpers() {
    auto finished = [](pid_t pid) {
        int status;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || r < 0;  // gone already when SIGCHLD is ignored
    };
    helpers.erase(std::remove_if(helpers.begin(), helpers.end(), finished), helpers.end());
}
