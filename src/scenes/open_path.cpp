#include "scenes/open_path.h"

#include <algorithm>

#include "desktop/modal.h"
#include "desktop/windows.h"
#include "lab/state.h"
#include "scenes/scene_file.h"

namespace {

constexpr double kOpenedMsgSeconds = 8;

// The window manager's raise, on the table's fields: top of the stacking order
// with the focus, the body-properties window kept above it when open.
void RaiseLaboratory() {
    auto moveToTop = [](int32_t id) {
        zord.erase(std::remove(zord.begin(), zord.end(), id), zord.end());
        zord.push_back(id);
    };
    moveToTop(kWinLab);
    focusWin = kWinLab;
    if (wins[kWinBody].open) moveToTop(kWinBody);
}

}  // namespace

bool OpenSceneFromPath(const std::wstring& path) {
    if (!LoadSceneFile(path)) {
        ShowMsg(L"Ouvrir une scène", L"Impossible d'ouvrir ce fichier :\n" + path, 0);
        return false;
    }
    hudMsg = L"Scène ouverte : " + BaseName(path) + L"  (en pause - Lecture pour reprendre)";
    hudT = kOpenedMsgSeconds;
    RaiseLaboratory();
    return true;
}
