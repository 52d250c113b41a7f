#include "desktop/windows.h"

#include <algorithm>

#include "desktop/commands.h"
#include "desktop/menu.h"

namespace {

// The properties column's top window ends here; the monitor and the body editor line up with it.
// The monitor below it keeps 400 px, room for its graph, down to a 1024 x 768 screen's desktop.
int32_t PropsColumnBottom(int32_t h) { return std::clamp(h - 440, 300, 540) + 4; }

// A desktop held upright (a tablet, a phone) has no room for the right-hand column beside
// the laboratory: the laboratory spans the top, and the properties and the monitor share
// the bottom, side by side where two fit, else one over the other in one place.
constexpr int32_t kUprightLabMinH = 380;    // the laboratory's least height, as its resize
constexpr int32_t kUprightPlaceMinH = 330;  // the properties' least height
constexpr int32_t kUprightPlaceMaxH = 540;  // the properties' height in the column
constexpr int32_t kColumnW = 336;           // a window of the right-hand column

bool Upright(int32_t w, int32_t h) { return h > w; }

// The lowest row the laboratory reaches, above the taskbar.
int32_t WorkBottom(int32_t h) { return h - 32; }

int32_t UprightPlaceTop(int32_t h) {
    const int32_t bottom = WorkBottom(h);
    return bottom - std::clamp(bottom - kUprightLabMinH - 12, kUprightPlaceMinH, kUprightPlaceMaxH);
}

// The bottom's left place (the properties) or right place (the monitor, the body editor).
Rect UprightPlace(int32_t w, int32_t h, bool right) {
    const int32_t top = UprightPlaceTop(h), bottom = WorkBottom(h);
    if (w < 2 * kColumnW + 12) return Rect{4, top, w - 4, bottom};
    return right ? Rect{w / 2 + 2, top, w - 4, bottom} : Rect{4, top, w / 2 - 2, bottom};
}

}  // namespace

constexpr WinSpec kWinSpecs[kWinCount] = {
    {L"Laboratoire de physique - Gravilune", L"Laboratoire", true, true, true, 520, 380,
     [](int32_t w, int32_t h) {
         if (Upright(w, h)) return Rect{4, 4, w - 4, UprightPlaceTop(h) - 4};
         return Rect{4, 4, std::max(w - 348, 560), WorkBottom(h)};
     },
     kCmdLab, L"Laboratoire de physique", L"Laboratoire de physique", kNoMenu, false, true},
    {L"Propriétés de la simulation", L"Propriétés", true, false, true, 300, 330,
     [](int32_t w, int32_t h) {
         if (Upright(w, h)) return UprightPlace(w, h, false);
         return Rect{w - 340, 4, w - 4, PropsColumnBottom(h)};
     },
     kCmdProps, nullptr, nullptr, kNoMenu},
    {L"Moniteur système", L"Moniteur", true, false, true, 280, 250,
     [](int32_t w, int32_t h) {
         if (Upright(w, h)) return UprightPlace(w, h, true);
         const int32_t top = PropsColumnBottom(h) + 4;
         return Rect{w - 340, top, w - 4, std::max(WorkBottom(h), top + 200)};
     },
     kCmdMonitor, nullptr, nullptr, kNoMenu},
    {L"Lois de la physique", L"Lois", false, false, true, 300, 200,
     [](int32_t w, int32_t) {
         return Rect{(w - 580) / 2, 30, (w - 580) / 2 + 580, 570};
     },
     kCmdLaws, nullptr, nullptr, kMenuHelp},
    {L"Propriétés du corps", L"Corps", false, false, true, 320, 330,
     [](int32_t w, int32_t h) {
         if (Upright(w, h)) return UprightPlace(w, h, true);
         return Rect{w - 340, 30, w - 4, std::max(PropsColumnBottom(h), 360)};
     },
     kCmdNone, nullptr, nullptr, kNoMenu, true},
    {L"Calculatrice", nullptr, false, false, false, 280, 392,
     [](int32_t w, int32_t) {
         return Rect{w / 2 - 140, 70, w / 2 + 140, 462};
     },
     kCmdCalc, nullptr, nullptr, kMenuModes, false, false, true},
    {L"Tableau des corps", L"Tableau", false, true, true, 420, 200,
     [](int32_t w, int32_t h) {
         return Rect{60, 110, 60 + std::clamp(w - 140, 420, 780), 110 + std::clamp(h - 168, 200, 380)};
     },
     kCmdTable, nullptr, nullptr, kMenuModes},
    {L"Outils supplémentaires", L"Outils supp.", false, false, true, 480, 330,
     [](int32_t w, int32_t h) {
         return Rect{(w - 660) / 2, 36, (w - 660) / 2 + 660, 36 + std::clamp(h - 88, 330, 500)};
     },
     kCmdExtra, L"Outils supplémentaires...", nullptr, kMenuModes},
    {L"Scènes enregistrées", L"Scènes", false, false, true, 380, 380,
     [](int32_t w, int32_t h) {
         return Rect{(w - 460) / 2, 50, (w - 460) / 2 + 460, 50 + std::clamp(h - 118, 380, 480)};
     },
     kCmdScenes, nullptr, nullptr, kNoMenu},
    {L"Poudre - inspiré de Sablotin", L"Poudre", false, true, true, 760, 440,
     [](int32_t w, int32_t h) {
         return Rect{16, 28, 16 + std::clamp(w - 32, 760, 1180), 28 + std::clamp(h - 68, 440, 700)};
     },
     kCmdPowder, L"Poudre (Sablotin)", L"Poudre (Sablotin)", kMenuModes, false, false, true},
};

int32_t WindowOfCommand(int32_t cmd) {
    for (int32_t id = 0; id < kWinCount; ++id)
        if (cmd != kCmdNone && kWinSpecs[id].openCmd == cmd) return id;
    return -1;
}

const wchar_t* const kLabDefaultTitle = kWinSpecs[kWinLab].title;

constexpr int32_t kStartStacking[kWinCount] = {kWinLaws,   kWinCalc, kWinTable,   kWinExtra, kWinScenes,
                                               kWinPowder, kWinBody, kWinMonitor, kWinProps, kWinLab};

namespace {

const wchar_t* OrTitle(const wchar_t* label, int32_t id) { return label ? label : kWinSpecs[id].title; }

}  // namespace

const wchar_t* TaskName(int32_t id) { return OrTitle(kWinSpecs[id].taskName, id); }
const wchar_t* OpenLabel(int32_t id) { return OrTitle(kWinSpecs[id].openLabel, id); }
const wchar_t* StartLabel(int32_t id) { return OrTitle(kWinSpecs[id].startLabel, id); }

std::array<Win, kWinCount> StartWindows() {
    std::array<Win, kWinCount> start;
    for (int32_t id = 0; id < kWinCount; ++id) {
        const WinSpec& s = kWinSpecs[id];
        Win& w = start[id];
        w.title = s.title;
        w.taskName = TaskName(id);
        w.rect = w.restore = Rect{0, 0, 100, 100};
        w.open = s.openAtStart;
        w.canMax = s.canMax;
        w.resizable = s.resizable;
        w.minW = s.minW;
        w.minH = s.minH;
    }
    return start;
}

WindowTable windowTable;

void ResetWindows() { windowTable = WindowTable{}; }
