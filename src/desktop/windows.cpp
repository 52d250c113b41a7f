#include "desktop/windows.h"

Win wins[kWinCount];
std::vector<int32_t> zord;
int32_t focusWin = 0;
int32_t hoverWin = -1;
WinGesture dragS;
WinGesture rszS;
bool layoutAuto = true;
double g_dt = 1.0 / 60;
double g_fps = 60;
WinContents winContents[kWinCount] = {};
void (*updateEditorHook)() = nullptr;

namespace {

struct WinSpec {
    const wchar_t* title;
    const wchar_t* shortName;
    bool open, canMax, resizable;
    int32_t minW, minH;
};

constexpr WinSpec kWinSpecs[kWinCount] = {
    {L"Laboratoire de physique - Gravilune", L"Laboratoire", true, true, true, 520, 380},
    {L"Propriétés de la simulation", L"Propriétés", true, false, true, 300, 330},
    {L"Moniteur système", L"Moniteur", true, false, true, 280, 250},
    {L"Lois de la physique", L"Lois", false, false, true, 300, 200},
    {L"Propriétés du corps", L"Corps", false, false, true, 320, 330},
    {L"Calculatrice", L"Calculatrice", false, false, false, 280, 392},
    {L"Tableau des corps", L"Tableau", false, true, true, 420, 200},
    {L"Outils supplémentaires", L"Outils supp.", false, false, true, 480, 330},
    {L"Scènes enregistrées", L"Scènes", false, false, true, 380, 380},
    {L"Poudre - inspiré de Sablotin", L"Poudre", false, true, true, 760, 440},
};

}  // namespace

const wchar_t* const kLabDefaultTitle = kWinSpecs[kWinLab].title;

void ResetWindows() {
    for (int i = 0; i < kWinCount; ++i) {
        const WinSpec& s = kWinSpecs[i];
        Win& w = wins[i];
        w = Win{};
        w.title = s.title;
        w.shortName = s.shortName;
        w.rect = w.restore = Rect{0, 0, 100, 100};
        w.open = s.open;
        w.canMax = s.canMax;
        w.resizable = s.resizable;
        w.minW = s.minW;
        w.minH = s.minH;
    }
    zord = {3, 5, 6, 7, 8, 9, 4, 2, 1, 0};
    focusWin = 0;
    hoverWin = -1;
    dragS = rszS = WinGesture{};
    layoutAuto = true;
}

// The table holds its start-up contents before main runs, like every other program-wide record.
static const bool windowsInitialised = (ResetWindows(), true);
