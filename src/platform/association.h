// Makes this program the current user's handler of ".gvl" files, so that a
// double-click in the file manager opens the scene here. Everything is written
// under the user's own folders (freedesktop.org shared-mime-info, desktop
// entries, the hicolor icon theme); nothing is reported, and the program works
// the same without it. An installed copy, whose system-wide desktop entry
// already opens scenes, writes nothing.
#pragma once

#include <string>

#include "platform/desktop_data.h"

// Unless the desktop's handler of scenes is a system entry running this
// executable: writes the "*.gvl" MIME type, the desktop entry naming this
// executable, the icons and the default-handler line of mimeapps.list, then
// asks the desktop's caches to refresh.
void AssociateGvl();

// Start-up: registers again unless the desktop's handler of scenes already runs
// this executable (so that a moved program re-registers itself), and puts back
// the user's icons when they are missing.
void CheckGvlAssociation();

// Collects the cache-refresh helpers that have finished, so none stays a zombie;
// cheap enough to call every frame.
void ReapAssociationHelpers();
