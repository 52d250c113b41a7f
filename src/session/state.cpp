#include "lab/state.h"

#include <algorithm>

#include "desktop/windows.h"
#include "host/platform.h"
#include "physics/world.h"

bool running = true;
bool stepOnce = false;
bool autoPause = true;
int32_t selId = 0;
int32_t tool = 1;
int32_t prevTool = 0;
bool armed = false;
std::wstring hudMsg;
double hudT = 0;
int32_t curScene = 1;
std::wstring sceneFile;
std::wstring mainTitle;
Camera cam;
Show show;
Stat stats;

void ResetLabState() {
    running = true;
    stepOnce = false;
    autoPause = true;
    selId = 0;
    tool = 1;
    prevTool = 0;
    armed = false;
    hudMsg.clear();
    hudT = 0;
    curScene = 1;
    sceneFile.clear();
    mainTitle.clear();
    cam = Camera{};
    show = Show{};
    stats = Stat{};
}

void FitCamera() {
    // 16 and 103 are what the frame, menu bar, toolbar and status bar take around the viewport.
    const Rect& r = wins[kWinLab].rect;
    double fitW = std::max(50, r.W() - 16) / world.viewW;
    double fitH = std::max(50, r.H() - 103) / world.viewH;
    cam = Camera{0, 0, std::min(fitW, fitH)};
}

void SetMainTitle(const std::wstring& name) {
    if (name.empty()) {
        wins[kWinLab].title = kLabDefaultTitle;
        Plat().SetWindowTitle(L"Gravilune - Laboratoire de simulation");
        return;
    }
    mainTitle = (L"Laboratoire de physique - Gravilune  [" + name + L"]").substr(0, kMainTitleLen - 1);
    wins[kWinLab].title = mainTitle;
    Plat().SetWindowTitle((L"Gravilune - " + name).substr(0, 259));
}
