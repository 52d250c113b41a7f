// Makes this program the current user's handler of ".gvl" files, so that a
// double-click in the file manager opens the scene here. Everything is written
// under the user's own folders (freedesktop.org shared-mime-info and desktop
// entries); nothing is reported, and the program works the same without it.
#pragma once

#include <string>

constexpr char kGvlMimeType[] = "application/x-gravilune-scene";
constexpr char kGvlDesktopId[] = "gravilune.desktop";

// Writes the "*.gvl" MIME type, the desktop entry naming this executable and the
// default-handler line of mimeapps.list, then asks the desktop's caches to refresh.
void AssociateGvl();

// Start-up: registers again unless the registered entry already runs this
// executable, so that a moved program re-registers itself.
void CheckGvlAssociation();

// The desktop entry's Exec value for an executable: the path quoted and
// escaped by the desktop-entry rules, then the file placeholder.
std::string DesktopExecLine(const std::string& executable);

// Collects the cache-refresh helpers that have finished, so none stays a zombie;
// cheap enough to call every frame.
void ReapAssociationHelpers();
