/*
 * Carries out the Scenes window's folder actions: saving under a typed name, deleting or loading a
 * listed entry, and reporting the result. Results go to scenesWindow's message fields through
 * Report, or to the laboratory's HUD after a load. A list of paths saved or picked in this run
 * lets ReplacesUnknownScene tell a file from an earlier run apart from one already touched. After
 * a save, deletion or refused change, the list is rescanned and the selection is found again by
 * path, since indexes move when the folder changes.
 */
#include "tools/scene_actions.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "desktop/windows.h"
#include "desktop/wm.h"
#include "documents/library.h"
#include "documents/scene_io.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "session/state.h"
#include "tools/scenes_window.h"

namespace {

constexpr wchar_t kExtension[] = L".gvl";
constexpr double kLoadedMsgSeconds = 6;

// Holds each path once, because NoteKnownScene checks IsKnown before appending.
std::vector<std::wstring> knownScenes;  // paths saved or picked since start-up

bool IsKnown(const std::wstring& path) {
    return std::find(knownScenes.begin(), knownScenes.end(), path) != knownScenes.end();
}

// SaveNamedScene and ReplacesUnknownScene both build the path here, so the question and the save
// test the same file.
std::wstring ScenePath(const std::wstring& typed) { return SceneDir() + L"/" + CleanSceneName(typed) + kExtension; }

// A 250-character message keeps only its first kScMsgLen (200) characters.
std::wstring CutToMessage(const std::wstring& text) {
    return text.size() > size_t(kScMsgLen) ? text.substr(0, kScMsgLen) : text;
}

void Report(const std::wstring& text, bool ok) {
    scenesWindow.scMsg = text;
    scenesWindow.scOk = ok;
}

// Gives -1 when the rescanned list no longer holds the path.
int32_t IndexOfPath(const std::wstring& path) {
    for (size_t i = 0; i < library.scList.size(); ++i)
        if (library.scList[i].path == path) return int32_t(i);
    return -1;
}

bool ValidIndex(int32_t index) { return index >= 0 && size_t(index) < library.scList.size(); }

// The list is rebuilt from the folder, but an entry could still be stale or
// tampered with: only a ".gvl" name directly inside the scene folder is ever removed.
bool IsSceneOfTheFolder(const std::wstring& path) {
    const std::wstring prefix = SceneDir() + L"/";
    // Requiring more than the prefix plus four characters refuses a bare ".gvl" and keeps
    // name.size() - 4 from underflowing below.
    if (path.size() <= prefix.size() + 4 || path.compare(0, prefix.size(), prefix) != 0) return false;
    const std::wstring name = path.substr(prefix.size());
    // A slash in the rest means a subfolder.
    if (name.find(L'/') != std::wstring::npos) return false;
    std::wstring ext = name.substr(name.size() - 4);
    // Lower-cased so that ".GVL" counts as well.
    for (wchar_t& c : ext) c = wchar_t(std::towlower(wint_t(c)));
    return ext == kExtension;
}

}  // namespace

bool SaveNamedScene(const std::wstring& typed) {
    const std::wstring name = CleanSceneName(typed);
    const std::wstring path = ScenePath(typed);
    // Checked before writing, since afterwards the file exists either way; it picks "remplacée" or
    // "enregistrée".
    const bool existed = PathExists(path);
    if (!SaveSceneFile(path)) {
        Report(kSaveFailedMsg + SceneDir(), false);
        return false;
    }
    // From now on this path is known, so saving under the same name again asks no question.
    NoteKnownScene(path);
    Report(CutToMessage(L"Scène « " + name + (existed ? L" » remplacée." : L" » enregistrée.")), true);
    // Rescans so the new file is listed, then selects it by path (-1 if the rescan does not list
    // it).
    RefreshScenes();
    scenesWindow.scSel = IndexOfPath(path);
    return true;
}

bool ReplacesUnknownScene(const std::wstring& name) {
    const std::wstring path = ScenePath(name);
    // True only for a path untouched in this run that already exists on disk.
    return !IsKnown(path) && PathExists(path);
}

void NoteKnownScene(const std::wstring& path) {
    if (!IsKnown(path)) knownScenes.push_back(path);
}

void ForgetKnownScenes() { knownScenes.clear(); }

bool DeleteListedScene(int32_t index) {
    if (!ValidIndex(index)) return false;
    // Copied because the path is still needed after RefreshScenes rebuilds the list.
    const std::wstring path = library.scList[size_t(index)].path;
    // A file someone else removed meanwhile is gone as the user wanted (RemoveFile says so).
    const bool gone = IsSceneOfTheFolder(path) && RemoveFile(path);
    // Only an actual removal is announced to the platform.
    if (gone) Plat().DocumentsChanged(path);
    RefreshScenes();
    // Any pending "Confirmer ?" is dropped, whatever the outcome.
    scenesWindow.scConfirm = -1;
    if (gone) {
        Report(L"Scène supprimée.", true);
        scenesWindow.scSel = -1;
    } else {
        Report(L"Échec de la suppression.", false);
        // On failure the entry stays selected wherever the rescan placed it.
        scenesWindow.scSel = IndexOfPath(path);
    }
    return gone;
}

void ReportFolderNotOpened() { Report(L"Le dossier n'a pas pu s'ouvrir (installez xdg-utils).", false); }

bool LoadListedScene(int32_t index) {
    if (!ValidIndex(index)) return false;
    // Copied so the entry's name is still at hand for the HUD message after the load.
    const SceneFile entry = library.scList[size_t(index)];
    LoadProblem problem;
    if (!LoadSceneFile(entry.path, &problem)) {
        const std::wstring detail = LoadProblemText(problem);
        // An empty problem text falls back to the generic "Fichier illisible.".
        Report(detail.empty() ? L"Fichier illisible." : detail, false);
        return false;
    }
    lab.hudMsg = L"Scène chargée : " + entry.name + L"  (en pause - Lecture pour reprendre)";
    lab.hudT = kLoadedMsgSeconds;
    // The window is closed before the laboratory is raised.
    CloseWin(kWinScenes);
    Raise(kWinLab);
    return true;
}

void ReportSceneNotKept(const std::wstring& path) {
    // Keeps the text after the last slash and drops its last four characters: ".../Orbite.gvl"
    // gives "Orbite"; a name of four characters or fewer is kept whole.
    const size_t slash = path.find_last_of(L'/');
    std::wstring name = path.substr(slash == std::wstring::npos ? 0 : slash + 1);
    if (name.size() > 4) name.resize(name.size() - 4);
    RefreshScenes();
    scenesWindow.scSel = IndexOfPath(path);
    scenesWindow.scConfirm = -1;
    Report(CutToMessage(L"Le navigateur n'a pas conservé « " + name + L" » : la version précédente reste."), false);
}
