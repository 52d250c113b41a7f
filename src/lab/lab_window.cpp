#include "lab/lab_window.h"

#include "desktop/commands.h"
#include "desktop/menu.h"
#include "desktop/windows.h"
#include "kit/draw.h"
#include "kit/font.h"
#include "kit/widgets.h"
#include "lab/viewport.h"
#include "lab/viewport_input.h"
#include "physics/history.h"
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
    bool needsHistory = false;              // enabled only while there is a past state to return to
};

const BarButton kToolbar[] = {
    {8, 72, L"Lecture", L"Pause", kCmdPlayPause},
    {74, 154, L"Pas arrière", nullptr, kCmdStepBack, -1, -1, true},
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

void DrawMenuBar(const Rect& rc) {
    for (int32_t i = 0; i < kMenuCount; ++i) {
        const Rect box = MenuTitleBox(rc, i);
        // The press is taken before drawing, so the title shows open in the same frame.
        if (ui.hover && in.lPress && box.Contains(in.mx, in.my)) {
            in.lPress = false;
            pop.kind = kMenuPullDown;
            pop.menu = i;
            BuildMenu(i);
            FinishPopup(box.l, rc.t + kMenuBarBottom, false);
        }
        const bool open = pop.open && pop.kind == kMenuPullDown && pop.menu == i;
        if (open) BevelThin(box, false);
        const int32_t shift = open ? 1 : 0;
        TC(box, menuNames[i], kBlack, fN, shift, shift);
    }
}

void DrawEtchedLine(const Rect& rc) {
    Fill({rc.l + 4, rc.t + kMenuBarBottom, rc.r - 4, rc.t + kMenuBarBottom + 1}, kShadow);
    Fill({rc.l + 4, rc.t + kMenuBarBottom + 1, rc.r - 4, rc.t + kMenuBarBottom + 2}, kWhite);
}

// Each action takes effect at once, so the buttons drawn after it show the new state.
void DrawToolbar(const Rect& rc) {
    for (const BarButton& b : kToolbar) {
        const Rect box{rc.l + b.l, rc.t + kToolbarTop, rc.l + b.r, rc.t + kToolbarBottom};
        const wchar_t* label = running && b.runningLabel ? b.runningLabel : b.label;
        const bool enabled = !b.needsHistory || !hist.empty();
        const bool pressed = (b.tool >= 0 && tool == b.tool) || (b.window >= 0 && wins[b.window].open);
        if (!Button(box, label, enabled, pressed)) continue;
        if (b.tool >= 0) {
            tool = b.tool;
            armed = false;
        } else {
            RunCmd(b.cmd);
        }
    }
}

void DrawViewportArea(const Rect& rc) {
    const Rect frame{rc.l + kViewFrameSide, rc.t + kViewFrameTop, rc.r - kViewFrameSide, rc.b - kViewFrameBottom};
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
    T(rc.l + 10, y, ToolHint(tool), kBlack, fN);
    T(x55 + 6, y, TimeStatusText(), kBlack, fN);
    T(x85 + 6, y, FpsText(), kBlack, fN);
}

}  // namespace

Rect MenuTitleBox(const Rect& rc, int32_t index) {
    const auto width = [](int32_t i) { return TextWidth(menuNames[i], fN) + kMenuTitlePad; };
    int32_t x = rc.l + kMenuBarX;
    for (int32_t i = 0; i < index; ++i) x += width(i);
    return {x, rc.t + kMenuBarTop, x + width(index), rc.t + kMenuBarBottom};
}

Rect ViewportRect(const Rect& rc) {
    const int32_t side = kViewFrameSide + kViewInset;
    return {rc.l + side, rc.t + kViewFrameTop + kViewInset, rc.r - side, rc.b - kViewFrameBottom - kViewInset};
}

std::wstring TimeStatusText() {
    return FormatCut(kStatusLen, L"Temps x%.2f   %ls", world.timeScale, running ? L"en cours" : L"pause");
}

std::wstring FpsText() { return FormatCut(kStatusLen, L"%.0f i/s", g_fps); }

const wchar_t* ToolHint(int32_t t) { return t >= 0 && t < 4 ? kToolHints[t] : L""; }

void DrawLabWindow(Win& w) {
    const Rect rc = w.rect;
    DrawMenuBar(rc);
    DrawEtchedLine(rc);
    DrawToolbar(rc);
    DrawViewportArea(rc);
    DrawStatusBar(rc);
}
