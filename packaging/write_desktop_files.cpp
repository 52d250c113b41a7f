// Build-time tool: writes the files the desktop needs for an installed copy
// (menu entry, scene MIME package, hicolor icons) from the same code the
// program uses for its per-user registration, so both always agree.
//   gravilune_desktop_files OUTDIR EXECUTABLE
// writes OUTDIR/applications, OUTDIR/mime/packages and OUTDIR/icons/hicolor,
// to be installed under PREFIX/share;
//   gravilune_desktop_files --page-icons OUTDIR
// writes the web page's application icons, OUTDIR/icon-192.png and icon-512.png.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/desktop_data.h"
#include "platform/icon.h"
#include "platform/png_file.h"

namespace {

bool WriteFile(const std::string& folder, const std::string& name, const std::string& text) {
    if (!MakeFolderPath(folder)) return false;
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// The sizes an installed web application's launcher asks for.
constexpr int32_t kPageIconSizes[] = {192, 512};

int WritePageIcons(const std::string& out) {
    for (int32_t size : kPageIconSizes) {
        const std::string path = out + "/icon-" + std::to_string(size) + ".png";
        if (!WritePngWithAlpha(path, ProgramIcon(size).data(), size, size)) {
            std::fprintf(stderr, "gravilune_desktop_files: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--page-icons") return WritePageIcons(argv[2]);
    if (argc != 3 || argv[1][0] != '/') {
        std::fprintf(stderr, "usage: %s ABSOLUTE_OUTDIR EXECUTABLE\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const bool ok =
        WriteFile(out + "/applications", kGvlDesktopId, DesktopEntryText(DesktopExecLine(argv[2]), EntryKind::Menu)) &&
        WriteFile(out + "/mime/packages", kGvlMimePackage, MimePackageText()) && WriteIconTheme(out + "/icons/hicolor");
    if (!ok) std::fprintf(stderr, "%s: cannot write under %s\n", argv[0], out.c_str());
    return ok ? 0 : 1;
}
