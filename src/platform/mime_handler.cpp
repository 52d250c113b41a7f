/*
 * Finds the desktop entry that opens a MIME type by reading the XDG folder variables, the
 * mimeapps.list files in those folders and the desktop entry files. DefaultHandlerEntry tries the
 * [Default Applications] group of every list, then [Added Associations], then scans each
 * DATA/applications folder for an entry whose MimeType names the type. Every candidate id goes
 * through FindDesktopEntry, which resolves it in the data folders and drops Hidden entries.
 * ExecProgram turns an entry's Exec value into an absolute program path. Nothing is cached, so
 * each call reads the environment and the files again.
 */
#include "platform/mime_handler.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr char kDefaultConfigDirs[] = "/etc/xdg";
constexpr char kDefaultDataDirs[] = "/usr/local/share:/usr/share";
constexpr char kEntryGroup[] = "[Desktop Entry]";
constexpr char kDefaultsGroup[] = "[Default Applications]";
constexpr char kAddedGroup[] = "[Added Associations]";
constexpr char kDesktopSuffix[] = ".desktop";

// Each part is trimmed and empty parts are dropped, so "a; ;b;" gives {"a", "b"}. This keeps
// trailing separators and blank ids out of the lookups that follow.
std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(s);
    for (std::string part; std::getline(in, part, separator);)
        if (!TrimBlanks(part).empty()) parts.push_back(TrimBlanks(part));
    return parts;
}

// A folder variable's absolute path, else the default under HOME.
std::string HomeFolder(const char* variable, const char* underHome) {
    // A relative value counts as unset: with XDG_DATA_HOME="data" and HOME=/home/u the result is
    // "/home/u/.local/share". The result is empty when HOME is missing or relative too, and
    // WithHome then leaves the user folder out.
    const char* v = std::getenv(variable);
    if (v && v[0] == '/') return v;
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? std::string(home) + underHome : std::string();
}

// A colon-separated folder list; relative entries are ignored, as the base-directory rules say.
std::vector<std::string> FolderList(const char* variable, const char* fallback) {
    const char* v = std::getenv(variable);
    std::vector<std::string> folders;
    // The fallback applies only when the variable is unset or empty. A variable holding only
    // relative entries gives an empty list, not the default. Split never returns an empty part, so
    // f[0] exists.
    for (const std::string& f : Split(v && v[0] ? v : fallback, ':'))
        if (f[0] == '/') folders.push_back(f);
    return folders;
}

std::vector<std::string> WithHome(const std::string& home, std::vector<std::string> rest) {
    // The user's folder goes first so that its files take precedence over the system folders.
    if (!home.empty()) rest.insert(rest.begin(), home);
    return rest;
}

// The value of `key` in `group`, raw.
std::string GroupValue(const std::string& text, const std::string& group, const std::string& key) {
    // A header line sets the current group, so the key matches only between its group's header and
    // the next header. The first match wins and its value is the trimmed text after the first '=',
    // so values may contain '='. Empty or unreadable text gives an empty result.
    std::istringstream in(text);
    bool inGroup = false;
    for (std::string line; std::getline(in, line);) {
        const std::string t = TrimBlanks(line);
        if (!t.empty() && t[0] == '[') {
            inGroup = t == group;
            continue;
        }
        const size_t eq = t.find('=');
        if (inGroup && eq != std::string::npos && TrimBlanks(t.substr(0, eq)) == key)
            return TrimBlanks(t.substr(eq + 1));
    }
    return {};
}

// mimeapps.list files in the order the rules read them: per config folder and then
// per DATA/applications folder, the desktops' own lists before the common one.
std::vector<std::string> MimeappsLists() {
    std::vector<std::string> desktops;
    // The desktop names are lowercased, so "KDE:GNOME" leads to kde-mimeapps.list and
    // gnome-mimeapps.list.
    if (const char* current = std::getenv("XDG_CURRENT_DESKTOP"))
        for (std::string d : Split(current, ':')) {
            std::transform(d.begin(), d.end(), d.begin(), [](unsigned char c) { return std::tolower(c); });
            desktops.push_back(d);
        }
    // Config folders come before the DATA/applications folders, and within each set the user's
    // folder comes first.
    std::vector<std::string> folders = ConfigFolders();
    for (const std::string& data : DataFolders()) folders.push_back(data + "/applications");
    std::vector<std::string> lists;
    // With desktops {kde} and folders {A, B}, the order is A/kde-mimeapps.list, A/mimeapps.list,
    // B/kde-mimeapps.list, B/mimeapps.list.
    for (const std::string& folder : folders) {
        for (const std::string& d : desktops) lists.push_back(folder + "/" + d + "-mimeapps.list");
        lists.push_back(folder + "/mimeapps.list");
    }
    return lists;
}

// The first existing entry among the ids `group` of the lists names for the type.
std::string FromLists(const std::vector<std::string>& lists, const char* group, const std::string& mimeType) {
    // A missing list reads as empty text and adds nothing. Ids are tried in list order, then in
    // the order they appear in the value. An id that does not resolve, or is Hidden, is skipped
    // and the search continues.
    for (const std::string& list : lists)
        for (const std::string& id : Split(GroupValue(ReadWholeFile(list), group, mimeType), ';'))
            if (std::string entry = FindDesktopEntry(id); !entry.empty()) return entry;
    return {};
}

bool ListsType(const std::string& entryText, const std::string& mimeType) {
    // The type is matched exactly, including case, against the ';'-separated MimeType list.
    const std::vector<std::string> types = Split(DesktopEntryValue(entryText, "MimeType"), ';');
    return std::find(types.begin(), types.end(), mimeType) != types.end();
}

// The entries of DATA/applications that list the type, by name; an id shadowed
// by an earlier data folder counts only there.
std::string FromEntries(const std::string& mimeType) {
    for (const std::string& data : DataFolders()) {
        const std::string folder = data + "/applications";
        // A folder that cannot be opened is skipped.
        DIR* dir = opendir(folder.c_str());
        if (!dir) continue;
        std::vector<std::string> ids;
        while (const dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            // The name must be longer than the suffix, so a file named only ".desktop" is not
            // taken. The -1 drops the literal's terminating null from sizeof.
            if (name.size() > sizeof kDesktopSuffix - 1 && name.ends_with(kDesktopSuffix)) ids.push_back(name);
        }
        closedir(dir);
        // Sorting makes the choice among several matches in one folder independent of readdir's
        // order.
        std::sort(ids.begin(), ids.end());
        for (const std::string& id : ids) {
            const std::string entry = FindDesktopEntry(id);
            // FindDesktopEntry searches all data folders in order. If an earlier folder holds the
            // same id, the path differs and this copy is skipped. A Hidden entry resolves to empty
            // and is skipped as well.
            if (entry == folder + "/" + id && ListsType(ReadWholeFile(entry), mimeType)) return entry;
        }
    }
    return {};
}

// Undoes the string escapes of a desktop-entry value.
std::string Unescape(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char c = value[++i];
        // Backslash-s becomes a space and n, t, r become their control characters. Any other
        // escaped character is kept alone, so a doubled backslash becomes a single one.
        out += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    return out;
}

// The first argument of an unescaped Exec value, with its quoting undone and a
// literal percent sign (written %%) made single again.
std::string FirstArgument(const std::string& exec) {
    std::string arg;
    // An unquoted value ends at the first space. A quoted value ends at the next quote, and a
    // backslash makes the following character literal. For example, "/opt/my app/run" %f gives
    // /opt/my app/run, and a missing closing quote takes the rest of the value.
    if (exec.empty() || exec[0] != '"') {
        arg = exec.substr(0, exec.find(' '));
    } else {
        for (size_t i = 1; i < exec.size() && exec[i] != '"'; ++i) {
            if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
            arg += exec[i];
        }
    }
    // The search restarts just after the kept percent sign, so "%%%%" becomes "%%" and not "%".
    for (size_t at = arg.find("%%"); at != std::string::npos; at = arg.find("%%", at + 1)) arg.erase(at, 1);
    return arg;
}

std::string InPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    // With PATH unset, nothing is searched. Otherwise the first executable candidate in PATH order
    // is returned.
    for (const std::string& folder : Split(path ? path : "", ':')) {
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace

std::string DataHome() { return HomeFolder("XDG_DATA_HOME", "/.local/share"); }

std::string ConfigHome() { return HomeFolder("XDG_CONFIG_HOME", "/.config"); }

std::vector<std::string> ConfigFolders() {
    return WithHome(ConfigHome(), FolderList("XDG_CONFIG_DIRS", kDefaultConfigDirs));
}

// The user's data folder goes first, so its entries shadow system entries with the same id.
std::vector<std::string> DataFolders() { return WithHome(DataHome(), FolderList("XDG_DATA_DIRS", kDefaultDataDirs)); }

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TrimBlanks(const std::string& s) {
    // Leading trimming removes spaces and tabs; trailing trimming also removes '\r', which strips
    // the end of CRLF lines. A string of blanks only becomes empty.
    const size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string DefaultHandlerEntry(const std::string& mimeType) {
    // The lists are computed once and reused for both groups.
    const std::vector<std::string> lists = MimeappsLists();
    std::string entry = FromLists(lists, kDefaultsGroup, mimeType);
    if (entry.empty()) entry = FromLists(lists, kAddedGroup, mimeType);
    return entry.empty() ? FromEntries(mimeType) : entry;
}

std::string FindDesktopEntry(const std::string& desktopId) {
    // An id containing a slash is refused, so it cannot name a path outside the applications
    // folders.
    if (desktopId.find('/') != std::string::npos) return {};
    for (const std::string& data : DataFolders()) {
        const std::string path = data + "/applications/" + desktopId;
        // The first readable file decides the result. If that file is Hidden, the id counts as
        // absent and later folders are not consulted.
        if (access(path.c_str(), R_OK) != 0) continue;
        return DesktopEntryValue(ReadWholeFile(path), "Hidden") == "true" ? std::string() : path;
    }
    return {};
}

std::string DesktopEntryValue(const std::string& text, const std::string& key) {
    return Unescape(GroupValue(text, kEntryGroup, key));
}

std::string ExecProgram(const std::string& execValue) {
    const std::string program = FirstArgument(execValue);
    if (program.empty()) return {};
    // A name with a slash is used as given, with a relative one resolved against the working
    // directory by realpath. A bare name is searched in PATH.
    const std::string found = program.find('/') == std::string::npos ? InPath(program) : program;
    char resolved[PATH_MAX];
    // realpath fails for a path that does not exist, which gives an empty result. On success it
    // returns the path with links resolved.
    return !found.empty() && realpath(found.c_str(), resolved) ? std::string(resolved) : std::string();
}
