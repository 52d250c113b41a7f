#include "documents/open_path.h"

#include "desktop/modal.h"
#include "desktop/windows.h"
#include "desktop/wm.h"
#include "documents/scene_io.h"
#include "platform/files.h"
#include "session/state.h"

namespace {

constexpr double kOpenedMsgSeconds = 8;

// A file that is not there any more is said to be gone, not unreadable.
void ShowOpenFailure(const std::wstring& path, LoadProblem problem) {
    const std::wstring detail = LoadProblemText(problem);
    std::wstring why = detail.empty() ? L"" : L"\n" + detail;
    if (!PathExists(path)) why = L"\nLe fichier n'existe plus à cet endroit.";
    ShowMsg(L"Ouvrir une scène", L"Impossible d'ouvrir ce fichier :\n" + path + why, 0);
}

}  // namespace

bool ReloadSceneFile(const std::wstring& path) {
    LoadProblem problem;
    if (LoadSceneFile(path, &problem)) return true;
    ShowOpenFailure(path, problem);
    return false;
}

bool OpenSceneFromPath(const std::wstring& path) {
    LoadProblem problem;
    if (!LoadSceneFile(path, &problem)) {
        ShowOpenFailure(path, problem);
        return false;
    }
    hudMsg = L"Scène ouverte : " + BaseName(path) + L"  (en pause - Lecture pour reprendre)";
    hudT = kOpenedMsgSeconds;
    Raise(kWinLab);
    return true;
}
