/*
 * Locates the scene folder, lists the scenes saved in it, and turns typed names into file names.
 * SceneDir works the folder out once and keeps it in library.scDir, and RefreshScenes goes through
 * it each time. RefreshScenes clears stale temporaries, then rebuilds library.scList from the
 * ".gvl" entries, reading only the head of each file for its summary, and sorts the list.
 * CleanSceneName is separate and uses none of this state.
 */
#include "documents/library.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/platform.h"
#include "scenes/scene_file.h"

LibraryState library;

namespace {

bool HasSceneExtension(const std::wstring& name) {
    if (name.size() < 4) return false;
    std::wstring ext = name.substr(name.size() - 4);
    // Only A–Z are lowered, so "Orbit.GVL" and "orbit.Gvl" both match; a name shorter than four
    // characters never does.
    for (wchar_t& c : ext) c = (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    return ext == L".gvl";
}

// The summary comes from the second line only; the rest of the file is read when it is loaded.
void PeekInfo(SceneFile& entry) {
    std::string head;
    // Only the first kSceneInfoBytes are read; a failed read leaves count and t at 0.
    if (!ReadRegularFile(entry.path, head, kSceneInfoBytes)) return;
    const SceneInfo info = PeekSceneInfo(head);
    if (info.hasCount) entry.count = info.count;
    // Loading ignores a time that is not a number; the list shows what loading gives.
    if (info.hasTime) entry.t = info.t;
}

}  // namespace

std::wstring SceneDir() {
    if (!library.scDir.empty()) return library.scDir;
    std::wstring base = Plat().DocumentsDir();
    std::wstring app = base + L"/Gravilune";
    std::wstring scenes = app + L"/Scenes";
    // Levels are made parent first, so each one is created inside a folder that already exists.
    for (const std::wstring& level : {base, app, scenes}) MakeFolder(level);
    library.scDir = scenes;
    return library.scDir;
}

void RefreshScenes() {
    library.scList.clear();
    const std::wstring dir = SceneDir();
    RemoveStaleTemporaries(dir);
    for (const FolderEntry& e : ListFolder(dir)) {
        if (e.isFolder || !HasSceneExtension(e.name)) continue;
        SceneFile entry;
        entry.path = dir + L"/" + e.name;
        // "Orbit.gvl" lists as "Orbit"; a file named exactly ".gvl" keeps its whole name, so the
        // listed name is never empty.
        entry.name = e.name.size() > 4 ? e.name.substr(0, e.name.size() - 4) : e.name;
        entry.writeTime = e.writeTime;
        entry.date = LocalDateText(e.writeTime);
        PeekInfo(entry);
        library.scList.push_back(entry);
    }
    // Ties broken by name keep the list from reshuffling between rescans.
    std::sort(library.scList.begin(), library.scList.end(), [](const SceneFile& a, const SceneFile& b) {
        // A later writeTime sorts first; for equal times, name and then path decide, so no two
        // entries tie.
        if (a.writeTime != b.writeTime) return a.writeTime > b.writeTime;
        return a.name != b.name ? a.name < b.name : a.path < b.path;
    });
}

void ResetSceneLibrary() { library = LibraryState{}; }

namespace {

constexpr wchar_t kForbidden[] = L"\\/:*?\"<>|";
constexpr wchar_t kFallbackName[] = L"Scene";

bool IsForbidden(wchar_t c) {
    // Codes below 32 are the control characters.
    if (c < 32) return true;
    for (const wchar_t* f = kForbidden; *f; ++f)
        if (c == *f) return true;
    return false;
}

}  // namespace

std::wstring CleanSceneName(const std::wstring& typed) {
    std::wstring name = typed;
    for (wchar_t& c : name)
        if (IsForbidden(c)) c = L'_';
    while (!name.empty() && (name.back() == L' ' || name.back() == L'.')) name.pop_back();
    const size_t first = name.find_first_not_of(L' ');
    name.erase(0, first == std::wstring::npos ? name.size() : first);
    // A name left empty, such as "...", becomes kFallbackName.
    return name.empty() ? kFallbackName : name;
}
