#include "documents/open_path.h"

#include "desktop/modal.h"
#include "desktop/windows.h"
#include "desktop/wm.h"
#include "documents/scene_io.h"
#include "session/state.h"

namespace {

constexpr double kOpenedMsgSeconds = 8;

}  // namespace

bool OpenSceneFromPath(const std::wstring& path) {
    LoadProblem problem;
    if (!LoadSceneFile(path, &problem)) {
        const std::wstring detail = LoadProblemText(problem);
        const std::wstring why = detail.empty() ? L"" : L"\n" + detail;
        ShowMsg(L"Ouvrir une scène", L"Impossible d'ouvrir ce fichier :\n" + path + why, 0);
        return false;
    }
    hudMsg = L"Scène ouverte : " + BaseName(path) + L"  (en pause - Lecture pour reprendre)";
    hudT = kOpenedMsgSeconds;
    Raise(kWinLab);
    return true;
}
