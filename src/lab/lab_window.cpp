#include "lab/lab_window.h"

#include <array>
#include <iterator>

#include "desktop/commands.h"
#include "desktop/menu.h"
#include "desktop/windows.h"
#include "kit/draw.h"
#include "kit/font.h"
#include "kit/widgets.h"
#include "lab/viewport.h"
#include "lab/viewport_input.h"
#include "physics/world.h"
#include "session/state.h"

namespace {

// --- toolbar ---

struct BarButton {
    int32_t l, r;  // x range from the window's left edge, right excluded
    const wchar_t* label;
    const wchar_t* runningLabel = nullptr;  // shown instead while time runs
    int32_t cmd = kCmdNone;                 // command run on click
    int32_t tool = -1;                      // tool chosen on click, shown pressed while it is the tool
    int32_t window = -1;                    // window whose open state shows as pressed
};

const BarButton kToolbar[] = {
    {8, 72, L"Lecture", L"Pause", kCmdPlayPause},
    {74, 154, L"Pas arrière", nullptr, kCmdStepBack},
    {156, 196, L"Pas", nullptr, kCmdStep},
    {198, 258, L"Rejouer", nullptr, kCmdRestart},
    {260, 322, L"Scènes", nullptr, kCmdScenes, -1, kWinScenes},
    {334, 402, L"Sélection", nullptr, kCmdNone, kToolSelect},
    {404, 456, L"Corps", nullptr, kCmdNone, kToolBody},
    {458, 524, L"Trou noir", nullptr, kCmdNone, kToolBlackHole},
    {526, 580, L"Gomme", nullptr, kCmdNone, kToolEraser},
    {592, 680, L"Calculatrice", nullptr, kCmdCalc, -1, kWinCalc},
    {682, 746, L"Tableau", nullptr, kCmdTable, -1, kWinTable},
    {748, 838, L"Outils supp.", nullptr, kCmdExtra, -1, kWinExtra},
    {840, 906, L"Poudre", nullptr, kCmdPowder, -1, kWinPowder},
};

// A window too narrow for one row of buttons wraps the toolbar, a whole group
// (the buttons 2 px apart) at a time, onto rows kToolbarRowH lower.
constexpr int32_t kToolbarRowH = 28;
constexpr int32_t kToolbarMarginR = 8;  // as much room right of the last button as left of the first
constexpr int32_t kButtonGap = 2;       // between buttons of a group; a wider gap starts a group

constexpr int32_t kToolbarCount = int32_t(std::size(kToolbar));

struct BarPlace {
    int32_t l, r;  // as in BarButton
    int32_t row;   // 0 the first
};

bool StartsGroup(int32_t i) { return i > 0 && kToolbar[i].l - kToolbar[i - 1].r > kButtonGap; }

int32_t GroupEnd(int32_t first) {
    int32_t last = first + 1;
    while (last < kToolbarCount && !StartsGroup(last)) ++last;
    return last;
}

// Where each button sits in a window `width` pixels wide. A group keeps the gap
// before it when it stays on its row, and starts the next row where it would
// pass the margin; where everything fits, every button keeps its place.
std::array<BarPlace, kToolbarCount> ToolbarPlaces(int32_t width) {
    std::array<BarPlace, kToolbarCount> places{};
    const int32_t limit = width - kToolbarMarginR;
    int32_t row = 0, rowEnd = 0;  // rowEnd: right edge of the row's last placed button, 0 for an empty row
    for (int32_t first = 0; first < kToolbarCount;) {
        const int32_t last = GroupEnd(first);
        const int32_t span = kToolbar[last - 1].r - kToolbar[first].l;
        int32_t start = rowEnd == 0 ? kToolbar[0].l : rowEnd + (kToolbar[first].l - kToolbar[first - 1].r);
        if (rowEnd != 0 && start + span > limit) {
            ++row;
            start = kToolbar[0].l;
        }
        const int32_t shift = start - kToolbar[first].l;
        for (int32_t i = first; i < last; ++i) places[size_t(i)] = {kToolbar[i].l + shift, kToolbar[i].r + shift, row};
        rowEnd = start + span;
        first = last;
    }
    return places;
}

// How far the rows below the first push the viewport down.
int32_t ToolbarExtraH(const Rect& rc) { return kToolbarRowH * ToolbarPlaces(rc.r - rc.l).back().row; }

const wchar_t* const kToolHints[] = {
    L"Sélection : cliquer / glisser un corps",
    L"Corps : cliquer-glisser = lancer  |  clic sur un corps = le sélectionner",
    L"Trou noir : cliquer-glisser pour lancer",
    L"Gomme : cliquer un corps",
};

// --- viewport and status bar, from the window's edges ---

constexpr int32_t kViewFrameSide = 6, kViewFrameTop = 73, kViewFrameBottom = 26;
constexpr int32_t kViewInset = 2;  // the sunken frame's width
constexpr int32_t kStatusTop = 24, kStatusBottom = 6, kStatusTextUp = 21;
constexpr int32_t kStatusGrip = 18;  // left to the window's size grip
constexpr int32_t kStatusLen = 64;

void OpenMenuUnder(const Rect& rc, int32_t index) {
    menuState.pop.kind = kMenuPullDown;
    menuState.pop.menu = index;
    BuildMenu(index);
    FinishPopup(MenuTitleBox(rc, index).l, rc.t + kMenuBarBottom, false);
}

void DrawMenuBar(const Rect& rc) {
    for (int32_t i = 0; i < kMenuCount; ++i) {
        const Rect box = MenuTitleBox(rc, i);
        // The press is taken before drawing, so the title shows open in the same frame.
        if (ui.hover && in.lPress && box.Contains(in.mx, in.my)) {
            in.lPress = false;
            OpenMenuUnder(rc, i);
        }
        const bool open = menuState.pop.open && menuState.pop.kind == kMenuPullDown && menuState.pop.menu == i;
        if (open) BevelThin(box, false);
        const int32_t shift = open ? 1 : 0;
        TC(box, menuNames[i], kBlack, fonts.fN, shift, shift);
    }
}

void DrawEtchedLine(const Rect& rc) {
    Fill({rc.l + 4, rc.t + kMenuBarBottom, rc.r - 4, rc.t + kMenuBarBottom + 1}, kShadow);
    Fill({rc.l + 4, rc.t + kMenuBarBottom + 1, rc.r - 4, rc.t + kMenuBarBottom + 2}, kWhite);
}

// Each action takes effect at once, so the buttons drawn after it show the new state. A
// command's button is greyed while its command cannot act.
void DrawToolbar(const Rect& rc) {
    const std::array<BarPlace, kToolbarCount> places = ToolbarPlaces(rc.r - rc.l);
    for (int32_t i = 0; i < kToolbarCount; ++i) {
        const BarButton& b = kToolbar[i];
        const BarPlace& p = places[size_t(i)];
        const int32_t down = kToolbarRowH * p.row;
        const Rect box{rc.l + p.l, rc.t + kToolbarTop + down, rc.l + p.r, rc.t + kToolbarBottom + down};
        const wchar_t* label = lab.running && b.runningLabel ? b.runningLabel : b.label;
        const bool enabled = b.tool >= 0 || CommandEnabled(b.cmd);
        const bool pressed = (b.tool >= 0 && lab.tool == b.tool) || (b.window >= 0 && windowTable.wins[b.window].open);
        if (!Button(box, label, enabled, pressed)) continue;
        if (b.tool >= 0) {
            lab.tool = b.tool;
            lab.armed = false;
        } else {
            RunCmd(b.cmd);
        }
    }
}

void DrawViewportArea(const Rect& rc) {
    const Rect frame{rc.l + kViewFrameSide, rc.t + kViewFrameTop + ToolbarExtraH(rc), rc.r - kViewFrameSide,
                     rc.b - kViewFrameBottom};
    Bevel(frame, 1);
    DrawViewport(ViewportRect(rc));
    ApplyUiClip();  // the viewport leaves its own clip behind
}

void DrawStatusBar(const Rect& rc) {
    const int32_t inner = (rc.r - 4) - (rc.l + 4);
    const int32_t x55 = rc.l + 6 + 55 * inner / 100, x85 = rc.l + 6 + 85 * inner / 100;
    const int32_t top = rc.b - kStatusTop, bottom = rc.b - kStatusBottom, y = rc.b - kStatusTextUp;
    BevelThin({rc.l + 6, top, x55, bottom}, false);
    BevelThin({x55 + 2, top, x85, bottom}, false);
    BevelThin({x85 + 2, top, rc.r - kStatusGrip, bottom}, false);
    T(rc.l + 10, y, ToolHint(lab.tool), kBlack, fonts.fN);
    T(x55 + 6, y, TimeStatusText(), kBlack, fonts.fN);
    T(x85 + 6, y, FpsText(), kBlack, fonts.fN);
}

}  // namespace

Rect MenuTitleBox(const Rect& rc, int32_t index) {
    const auto width = [](int32_t i) { return TextWidth(menuNames[i], fonts.fN) + kMenuTitlePad; };
    int32_t x = rc.l + kMenuBarX;
    for (int32_t i = 0; i < index; ++i) x += width(i);
    return {x, rc.t + kMenuBarTop, x + width(index), rc.t + kMenuBarBottom};
}

bool OpenBarMenu(int32_t index) {
    const Win& lab = windowTable.wins[kWinLab];
    if (!lab.open || lab.minimized) return false;
    OpenMenuUnder(lab.rect, (index % kMenuCount + kMenuCount) % kMenuCount);
    MoveKeyItem(1);
    return true;
}

Rect ViewportRect(const Rect& rc) {
    const int32_t side = kViewFrameSide + kViewInset;
    return {rc.l + side, rc.t + kViewFrameTop + ToolbarExtraH(rc) + kViewInset, rc.r - side,
            rc.b - kViewFrameBottom - kViewInset};
}

std::wstring TimeStatusText() {
    return FormatCut(kStatusLen, L"Temps x%.2f   %ls", world.timeScale, lab.running ? L"en cours" : L"pause");
}

std::wstring FpsText() { return FormatCut(kStatusLen, L"%.0f i/s", ui.fps); }

const wchar_t* ToolHint(int32_t t) { return t >= 0 && t < 4 ? kToolHints[t] : L""; }

void DrawLabWindow(Win& w) {
    const Rect rc = w.rect;
    DrawMenuBar(rc);
    DrawEtchedLine(rc);
    DrawToolbar(rc);
    DrawViewportArea(rc);
    DrawStatusBar(rc);
}
