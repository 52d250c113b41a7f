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
#include "platform/posix_env.h"

extern char** environ;

namespace {

constexpr char kMimeComment[] = "Scène Gravilune";
constexpr char kMimePackage[] = "gravilune.xml";
constexpr char kDefaultsSection[] = "[Default Applications]";

std::vector<pid_t> helpers;  // cache-refresh tools started and not yet collected

// An XDG base directory: the variable when it holds an absolute path, else the
// default under HOME; empty when neither is known.
std::string XdgDir(const char* variable, const char* underHome) {
    const char* v = std::getenv(variable);
    if (v && v[0] == '/') return v;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return std::string(home) + underHome;
}

std::string ExecutablePath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

void MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        MakeFolder(WidenUtf8(path.substr(0, slash)));
        if (slash == std::string::npos) return;
    }
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteText(const std::string& path, const std::string& text) {
    return WriteFileAtomically(WidenUtf8(path), text);
}

std::string MimePackageText() {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"") + kGvlMimeType + "\">\n"
           "    <comment>" + kMimeComment + "</comment>\n"
           "    <glob pattern=\"*.gvl\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string DesktopEntryText(const std::string& exe) {
    return std::string("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Gravilune\n"
                       "Exec=") + DesktopExecLine(exe) + "\n"
           "MimeType=" + kGvlMimeType + ";\n"
           "Terminal=false\n"
           "NoDisplay=true\n";
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool IsOurDefaultLine(const std::string& line) {
    size_t eq = line.find('=');
    return eq != std::string::npos && Trim(line.substr(0, eq)) == kGvlMimeType;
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
        std::string t = Trim(lines[i]);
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
        if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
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

}  // namespace

std::string DesktopExecLine(const std::string& executable) {
    // Quoting rules of the Exec key: inside double quotes, " ` $ and \ take a
    // backslash; a literal % is written %%.
    std::string arg = "\"";
    for (char c : executable) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') arg += '\\';
        if (c == '%') arg += '%';
        arg += c;
    }
    arg += '"';
    // The string escapes of every desktop-entry value, which readers undo before unquoting.
    std::string value;
    for (char c : arg) {
        switch (c) {
            case '\\': value += "\\\\"; break;
            case '\n': value += "\\n"; break;
            case '\t': value += "\\t"; break;
            case '\r': value += "\\r"; break;
            default: value += c;
        }
    }
    return value + " %f";
}

void AssociateGvl() {
    ReapAssociationHelpers();
    std::string data = XdgDir("XDG_DATA_HOME", "/.local/share");
    std::string config = XdgDir("XDG_CONFIG_HOME", "/.config");
    std::string exe = ExecutablePath();
    if (data.empty() || config.empty() || exe.empty()) return;

    MakeFolders(data + "/mime/packages");
    MakeFolders(data + "/applications");
    MakeFolders(config);
    if (!WriteText(data + "/mime/packages/" + kMimePackage, MimePackageText())) return;
    if (!WriteText(data + "/applications/" + kGvlDesktopId, DesktopEntryText(exe))) return;
    std::string mimeapps = config + "/mimeapps.list";
    if (!WriteText(mimeapps, WithDefaultHandler(ReadWhole(mimeapps)))) return;

    StartHelper("update-mime-database", data + "/mime");
    StartHelper("update-desktop-database", data + "/applications");
}

void CheckGvlAssociation() {
    std::string data = XdgDir("XDG_DATA_HOME", "/.local/share");
    std::string exe = ExecutablePath();
    if (data.empty() || exe.empty()) return;
    std::istringstream entry(ReadWhole(data + "/applications/" + kGvlDesktopId));
    const std::string wanted = "Exec=" + DesktopExecLine(exe);
    for (std::string line; std::getline(entry, line);)
        if (line == wanted) return;
    AssociateGvl();
}

void ReapAssociationHelpers() {
    auto finished = [](pid_t pid) {
        int status;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || r < 0;  // gone already when SIGCHLD is ignored
    };
    helpers.erase(std::remove_if(helpers.begin(), helpers.end(), finished), helpers.end());
}
