// What the desktop needs to know about Gravilune, in the freedesktop.org
// formats: the scene MIME package, the desktop entry and the icon theme files.
// The same texts and pictures serve the per-user registration written at
// start-up and the files that `cmake --install` puts under PREFIX/share.
#pragma once

#include <string>

constexpr char kGvlMimeType[] = "application/x-gravilune-scene";
constexpr char kGvlDesktopId[] = "gravilune.desktop";
constexpr char kGvlMimePackage[] = "gravilune.xml";
constexpr char kProgramIconName[] = "gravilune";
constexpr char kSceneIconName[] = "application-x-gravilune-scene";

// Which desktop entry to write.
enum class EntryKind {
    Handler,  // the per-user entry of a copy run from anywhere: opens scenes, stays out of the menus
    Menu,     // the installed entry: shown in the applications menu
};

// The shared-mime-info package declaring "*.gvl" scenes and their icon.
std::string MimePackageText();

// A desktop entry whose Exec value is `execLine` (see DesktopExecLine).
std::string DesktopEntryText(const std::string& execLine, EntryKind kind);

// The desktop entry's Exec value for an executable, then the file placeholder:
// the path bare when the desktop-entry rules allow it (so that simple launchers
// that split at the first space can run it), else quoted and escaped.
std::string DesktopExecLine(const std::string& executable);

// Creates every missing level of an absolute folder path; true when it exists afterwards.
bool MakeFolderPath(const std::string& path);

// The program and scene icons at every size of kIconSizes, as
// DIR/NxN/apps/gravilune.png and DIR/NxN/mimetypes/application-x-gravilune-scene.png,
// creating the folders. True when every file was written.
bool WriteIconTheme(const std::string& hicolorDir);

// DIR/NxN/apps/gravilune.png for the largest size: present once the theme was written.
std::string LargestProgramIconPath(const std::string& hicolorDir);
