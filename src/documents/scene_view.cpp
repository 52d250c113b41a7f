/*
 * Frames the current scene in the Laboratory window and names it in the titles. `FitCamera` sizes
 * the view from the window's rectangle in `windowTable`. `SetMainTitle` keeps `lab.mainTitle`, the
 * Laboratory window's title and the host window's title in step.
 */
#include "documents/scene_view.h"

#include <algorithm>

#include "desktop/windows.h"
#include "desktop/wm.h"
#include "physics/world.h"
#include "platform/platform.h"
#include "session/state.h"

void FitCamera() {
    // 16 and 103 are what the frame, menu bar, toolbar and status bar take around the viewport.
    const Rect& r = windowTable.wins[kWinLab].rect;
    // Each side keeps at least 50 pixels. A 816-pixel-wide window over viewW 400 gives (816 - 16)
    // / 400 = 2.0 pixels per unit; the smaller of the two ratios keeps the whole region visible.
    double fitW = std::max(50, r.W() - 16) / world.viewW;
    double fitH = std::max(50, r.H() - 103) / world.viewH;
    lab.cam = Camera{0, 0, std::min(fitW, fitH)};
}

void SetMainTitle(const std::wstring& name) {
    if (name.empty()) {
        windowTable.wins[kWinLab].title = kLabDefaultTitle;
        Plat().SetWindowTitle(L"Gravilune - Laboratoire de simulation");
        return;
    }
    lab.mainTitle = (L"Laboratoire de physique - Gravilune  [" + name + L"]").substr(0, kMainTitleLen - 1);
    windowTable.wins[kWinLab].title = lab.mainTitle;
    Plat().SetWindowTitle((L"Gravilune - " + name).substr(0, 259));
}

void LayoutAndFrame() {
    LayoutDefault();
    // A scene loaded from a file keeps its own camera.
    if (lab.sceneFile.empty()) FitCamera();
}
