/*
 * Produces the text and files a freedesktop desktop needs in order to know the program: the
 * shared-mime-info package for *.gvl, a desktop entry in menu or hidden-handler form, and the
 * hicolor icons. DesktopExecLine turns an executable path into an Exec value in two passes. It
 * quotes and escapes the argument first, then applies the general value escapes, because readers
 * undo these in the reverse order. MakeFolderPath creates every missing level of a folder path
 * before icons are written into their size folders.
 */
#include "platform/desktop_data.h"

#include <sys/stat.h>

#include <iterator>

#include "platform/icon.h"
#include "platform/png_file.h"

namespace {

constexpr char kMimeComment[] = "Scène Gravilune";

std::string SizeFolder(const std::string& hicolorDir, int32_t size) {
    return hicolorDir + "/" + std::to_string(size) + "x" + std::to_string(size);
}

bool WriteIcon(const std::string& folder, const char* name, const std::vector<uint32_t>& px, int32_t size) {
    return MakeFolderPath(folder) && WritePngWithAlpha(folder + "/" + name + ".png", px.data(), size, size);
}

// Characters that make the desktop-entry rules require a quoted argument.
bool NeedsQuotes(const std::string& s) {
    // An empty path is also quoted, so that it still yields one argument.
    return s.empty() || s.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos;
}

}  // namespace

std::string MimePackageText() {
    // clang-format off
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"") + kGvlMimeType + "\">\n"
           "    <comment>" + kMimeComment + "</comment>\n"
           "    <icon name=\"" + kSceneIconName + "\"/>\n"
           // clang-format on
           "    <glob pattern=\"*.gvl\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string DesktopEntryText(const std::string& execLine, EntryKind kind) {
    std::string text = std::string(
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Gravilune\n");
    // Only the menu form carries the descriptive keys. The handler form instead ends with
    // NoDisplay, which keeps it out of menus.
    if (kind == EntryKind::Menu)
        // clang-format off
        text += "GenericName=Laboratoire de physique\n"
                "Comment=Simulateur de gravitation à N corps et bac à sable de poudres\n"
                "Keywords=gravitation;planète;orbite;physique;simulation;\n"
                "Categories=Education;Physics;\n";
    text += "Exec=" + execLine + "\n"
            "Icon=" + kProgramIconName + "\n"
            "MimeType=" + kGvlMimeType + ";\n"
            // clang-format on
            "Terminal=false\n";
    if (kind == EntryKind::Handler) text += "NoDisplay=true\n";
    return text;
}

std::string DesktopExecLine(const std::string& executable) {
    // Inside the Exec value a literal % is written %%, quoted or not.
    std::string arg;
    // A path such as /opt/my app/g contains a space and is wrapped in double quotes, while a plain
    // path stays bare.
    const bool quoted = NeedsQuotes(executable);
    if (quoted) arg += '"';
    for (char c : executable) {
        // Quoting rules: inside double quotes, " ` $ and \ take a backslash.
        if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) arg += '\\';
        // A percent sign is doubled in either case, so 50% becomes 50%%.
        if (c == '%') arg += '%';
        arg += c;
    }
    if (quoted) arg += '"';
    // The string escapes of every desktop-entry value, which readers undo before unquoting.
    std::string value;
    for (char c : arg) {
        switch (c) {
            // This pass also doubles the backslashes that quoting added: a $ inside quotes becomes
            // \$ after the first pass and \\$ in the file.
            case '\\': value += "\\\\"; break;
            case '\n': value += "\\n"; break;
            case '\t': value += "\\t"; break;
            case '\r': value += "\\r"; break;
            default: value += c;
        }
    }
    // The %f field code lets the desktop pass one file path to the program.
    return value + " %f";
}

bool MakeFolderPath(const std::string& path) {
    // The search starts at index 1 so a leading slash gives no empty level. For /a/b it makes /a,
    // then /a/b, and the npos slash takes the whole path.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string level = path.substr(0, slash);
        struct stat st;
        // A failing mkdir is accepted when the level already exists as a folder. A file in its
        // place, or a failing stat, ends with false.
        if (mkdir(level.c_str(), 0755) != 0 && (stat(level.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) return false;
        if (slash == std::string::npos) return true;
    }
}

bool WriteIconTheme(const std::string& hicolorDir) {
    bool ok = true;
    for (int32_t size : kIconSizes) {
        const std::string folder = SizeFolder(hicolorDir, size);
        // The call comes before && ok, so every remaining icon is still written after one failure.
        ok = WriteIcon(folder + "/apps", kProgramIconName, ProgramIcon(size), size) && ok;
        ok = WriteIcon(folder + "/mimetypes", kSceneIconName, SceneIcon(size), size) && ok;
    }
    return ok;
}

std::string LargestProgramIconPath(const std::string& hicolorDir) {
    // The last entry of kIconSizes is taken as the largest size.
    return SizeFolder(hicolorDir, *std::prev(std::end(kIconSizes))) + "/apps/" + kProgramIconName + ".png";
}
