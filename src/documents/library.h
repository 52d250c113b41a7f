// The scene folder in the user's documents and the list of the scenes saved in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One saved scene, as the Scenes window lists it.
struct SceneFile {
    std::wstring path;       // folder + "/" + file name
    std::wstring name;       // file name without its four-character extension
    std::wstring date;       // last write, local time, "DD/MM/YYYY HH:MM"
    int32_t count = 0;       // bodies, from the file's "INFO " line; 0 without one
    double t = 0;            // simulated time, s, from the same line
    uint64_t writeTime = 0;  // last write, ns since 1970 UTC: the sort key
};

// The scene library as last scanned.
struct LibraryState {
    std::vector<SceneFile> scList;  // newest first, equal times by name
    std::wstring scDir;             // the scene folder once known; empty before the first SceneDir
};
extern LibraryState library;

// The documents folder + "/Gravilune/Scenes", each level created on the first
// call (failures are left for the save to report); without a trailing slash.
std::wstring SceneDir();
// Rebuilds library.scList from the ".gvl" files of the scene folder, first deleting the
// temporaries that killed saves left there (RemoveStaleTemporaries).
void RefreshScenes();
void ResetSceneLibrary();

// A typed name made safe as a file name: control characters and \ / : * ? " < > |
// become "_", trailing spaces and dots and then leading spaces are removed,
// and an empty result becomes "Scene".
std::wstring CleanSceneName(const std::wstring& typed);
