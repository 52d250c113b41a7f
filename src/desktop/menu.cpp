/*
 * Builds, sizes, draws and drives the single pop-up held in menuState.pop. Its items are filled
 * first (BuildMenu does so for the menu-bar menus), then FinishPopup sizes and opens it. Item
 * rectangles are not stored: PopItemRect walks item heights down from the top each time, so
 * hit-testing and drawing agree. Each item copies its command's label at build time but keeps the
 * toggle, tick and enabled callbacks to read live. The arrow keys take over highlighting through
 * keyItem until the mouse moves.
 */
#include "desktop/menu.h"

#include <algorithm>

#include "desktop/commands.h"
#include "desktop/windows.h"
#include "kit/draw.h"
#include "kit/font.h"
#include "kit/widgets.h"
#include "physics/presets.h"

MenuState menuState;

const wchar_t* const menuNames[kMenuCount] = {L"Fichier", L"Scène", L"Simulation", L"Affichage", L"Modes", L"Aide"};

namespace {

constexpr int32_t kMargin = 2;  // inside the frame, at the top and on both sides
constexpr int32_t kSeparatorH = 6;
constexpr int32_t kPullDownItemH = 18;
constexpr int32_t kStartItemH = 26;
constexpr int32_t kBannerW = 24;  // the Start menu's vertical banner
constexpr int32_t kMinMenuW = 120;
constexpr int32_t kPullDownTextPad = 56;  // tick column, left inset and right margin around a label
constexpr int32_t kStartTextPad = 60;

bool IsStart() { return menuState.pop.kind == kMenuStart; }

// Heights depend on pop.kind as it is now, so the kind must be set before FinishPopup and
// PopItemRect run.
int32_t ItemHeight(const MItem& item) {
    if (item.label.empty()) return kSeparatorH;
    return IsStart() ? kStartItemH : kPullDownItemH;
}

// An item showing command `id` as its row says: label, shortcut, tick, greying. A
// command the application has not installed shows nothing.
void Add(int32_t id) {
    const Command* c = FindCommand(id);
    // The label, with its shortcut, is frozen here. Ticks and greying are read at draw time, so
    // they follow changes while the menu is open.
    if (c) menuState.pop.items.push_back({MenuLabel(*c), id, c->toggle, c->ticked, c->enabled});
}

// Neither a separator nor greyed.
bool Choosable(const MItem& item) { return !item.label.empty() && (!item.enabled || item.enabled()); }
void AddSeparator() { menuState.pop.items.push_back({}); }

void BuildFile() {
    Add(kCmdScene + 0);
    AddSeparator();
    Add(kCmdSaveScene);
    Add(kCmdOpenScene);
    Add(kCmdOpenFile);
    Add(kCmdCopySceneLink);
    Add(kCmdExportMeasures);
    Add(kCmdRecordMeasures);
    AddSeparator();
    Add(kCmdQuit);
}

void BuildScene() {
    for (int32_t n = 1; n < kSceneCount; ++n) Add(kCmdScene + n);
    AddSeparator();
    Add(kCmdScene + kKeplerScene);
}

void BuildSimulation() {
    Add(kCmdPlayPause);
    Add(kCmdStepBack);
    Add(kCmdStep);
    Add(kCmdRestart);
    AddSeparator();
    Add(kCmdFinerStep);
    Add(kCmdCoarserStep);
    Add(kCmdDefaultStep);
    AddSeparator();
    Add(kCmdClearTrails);
}

void BuildDisplay() {
    Add(kCmdGrid);
    Add(kCmdLens);
    Add(kCmdStars);
    Add(kCmdTrails);
    Add(kCmdVectors);
    AddSeparator();
    Add(kCmdFollowSelection);
    Add(kCmdFollowCentre);
    Add(kCmdFollowedTrails);
    Add(kCmdFitCamera);
    Add(kCmdFullScreen);
    AddSeparator();
    Add(kCmdDriftGraph);
    Add(kCmdLogDrift);
    Add(kCmdOrbitReference);
}

// The commands that open the windows listed in menu `menu`, in the window table's order.
void AddWindows(int32_t menu) {
    // A menu lists every window whose spec names it, in kWinSpecs order.
    for (const WinSpec& s : kWinSpecs)
        if (s.menu == menu) Add(s.openCmd);
}

void BuildModes() { AddWindows(kMenuModes); }

void BuildHelp() {
    AddWindows(kMenuHelp);
    Add(kCmdHelp);
    AddSeparator();
    Add(kCmdAbout);
}

void DrawBanner() {
    const Rect& r = menuState.pop.rect;
    const int32_t top = r.t + kMargin, bottom = r.b - kMargin;
    // The span is at least 1 so a degenerate rectangle cannot divide by zero.
    const int32_t span = std::max(bottom - top, 1);
    for (int32_t y = top; y < bottom; y += 2) {
        const double t = double(y - top) / span;
        // Black at the top shading toward (16, 132, 208). Halfway down, t = 0.5 gives Rgb(8, 66,
        // 168).
        const uint32_t c = Rgb(int(16 * t), int(132 * t), int(128 + 80 * t));
        Fill({r.l + kMargin, y, r.l + kMargin + kBannerW, std::min(y + 2, bottom)}, c);
    }
    T(r.l + 5, r.b - 8, L"Gravilune", kWhite, fonts.fV);
}

void DrawItem(int32_t i) {
    const MItem& item = menuState.pop.items[i];
    const Rect r = PopItemRect(i);
    if (item.label.empty()) {
        Fill({r.l + 1, r.t + 2, r.r - 1, r.t + 3}, kShadow);
        Fill({r.l + 1, r.t + 3, r.r - 1, r.t + 4}, kWhite);
        return;
    }
    const bool choosable = Choosable(item);
    // With a key-chosen item only that item lights; otherwise the item under the mouse does. A
    // greyed item never lights.
    const bool lit = choosable && (menuState.pop.keyItem >= 0 ? i == menuState.pop.keyItem : r.Contains(in.mx, in.my));
    if (lit) Fill(r, kHighlight);
    const uint32_t ink = lit ? kWhite : kBlack;
    if ((item.toggle && *item.toggle) || (item.ticked && item.ticked())) DrawTick(r.l + 6, r.t + 5, ink);
    // Text 13 px high is centred vertically: 18 px pull-down rows put it 2 px down, and 26 px
    // Start rows 6 px down.
    const int32_t x = r.l + (IsStart() ? 10 : 20), y = r.t + (r.H() - 13) / 2;
    const Font* font = IsStart() ? fonts.fB : fonts.fN;
    if (choosable) {
        T(x, y, item.label, ink, font);
        return;
    }
    T(x + 1, y + 1, item.label, kWhite, font);  // embossed, as a disabled button's label
    T(x, y, item.label, kShadow, font);
}

}  // namespace

void BuildMenu(int32_t index) {
    menuState.pop.items.clear();
    switch (index) {
        case 0: BuildFile(); break;
        case 1: BuildScene(); break;
        case 2: BuildSimulation(); break;
        case 3: BuildDisplay(); break;
        case kMenuModes: BuildModes(); break;
        // Any index other than 0–4, negative ones included, gives the help menu.
        default: BuildHelp(); break;
    }
}

void FinishPopup(int32_t x, int32_t y, bool up) {
    const int32_t pad = IsStart() ? kStartTextPad : kPullDownTextPad;
    // The width is at least 120 px, and the height is both margins plus every item. A pull-down
    // menu with three items and one separator is 4 + 3·18 + 6 = 64 px high.
    int32_t w = kMinMenuW, h = 2 * kMargin;
    for (const MItem& item : menuState.pop.items) {
        // Start-menu items are measured in the normal font; their padding leaves room for the bold.
        w = std::max(w, TextWidth(item.label, fonts.fN) + pad);
        h += ItemHeight(item);
    }
    if (IsStart()) w += kBannerW;
    menuState.pop.rect = up ? Rect{x, y - h, x + w, y} : Rect{x, y, x + w, y + h};
    menuState.pop.open = true;
    // Each newly opened menu starts with the mouse in charge of highlighting.
    menuState.pop.keyItem = -1;
}

Rect PopItemRect(int32_t i) {
    int32_t y = menuState.pop.rect.t + kMargin;
    // For an index past the last item, y stops at the list's end and the height falls back to 18,
    // giving a row just below the menu.
    for (int32_t k = 0; k < i && k < int32_t(menuState.pop.items.size()); ++k) y += ItemHeight(menuState.pop.items[k]);
    const int32_t hi = i < int32_t(menuState.pop.items.size()) ? ItemHeight(menuState.pop.items[i]) : kPullDownItemH;
    const int32_t left = menuState.pop.rect.l + (IsStart() ? kMargin + kBannerW : kMargin);
    return {left, y, menuState.pop.rect.r - kMargin, y + hi};
}

int32_t PopItemAt(int32_t x, int32_t y) {
    for (int32_t i = 0; i < int32_t(menuState.pop.items.size()); ++i)
        if (Choosable(menuState.pop.items[size_t(i)]) && PopItemRect(i).Contains(x, y)) return i;
    return -1;
}

void ChooseItem(int32_t i) {
    // This is a copy, because a reference could dangle if the command rebuilds the list.
    const MItem item = menuState.pop.items[i];  // a command may rebuild the list
    if (!Choosable(item)) return;
    // The menu is closed before the command runs, so a command that opens a menu again is not
    // undone by this line.
    menuState.pop.open = false;
    RunCmd(item.cmd);
}

void MoveKeyItem(int32_t step) {
    const int32_t n = int32_t(menuState.pop.items.size());
    // Starting from none, i begins just outside the list, so the first step lands on index 0 or n
    // − 1. With n = 5 and step −1, i starts at 5 and moves to 4.
    int32_t i = menuState.pop.keyItem >= 0 ? menuState.pop.keyItem : (step > 0 ? -1 : n);
    for (int32_t tries = 0; tries < n; ++tries) {
        // The second modulo keeps the result non-negative: (−1 % 5 + 5) % 5 = 4.
        i = ((i + step) % n + n) % n;
        if (Choosable(menuState.pop.items[size_t(i)])) break;
    }
    // An empty list, or one with nothing choosable, leaves keyItem unchanged. The n == 0 test
    // comes first, so no item is indexed.
    if (n == 0 || !Choosable(menuState.pop.items[size_t(i)])) return;
    menuState.pop.keyItem = i;
    // The mouse position is recorded so that DrawPopup hands highlighting back to the mouse once
    // it moves.
    menuState.pop.keyMx = in.mx;
    menuState.pop.keyMy = in.my;
}

void DrawPopup() {
    if (!menuState.pop.open) return;
    // Any mouse movement since the keys took over drops the key highlight.
    if (menuState.pop.keyItem >= 0 && (in.mx != menuState.pop.keyMx || in.my != menuState.pop.keyMy))
        menuState.pop.keyItem = -1;
    Fill(menuState.pop.rect, kFace);
    Bevel(menuState.pop.rect, 0);
    if (IsStart()) DrawBanner();
    for (int32_t i = 0; i < int32_t(menuState.pop.items.size()); ++i) DrawItem(i);
}

// Closes any open menu and empties its items, kind and highlight.
void ResetMenu() { menuState = MenuState{}; }
