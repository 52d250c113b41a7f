/*
 * Draws the taskbar across the surface's bottom rows and handles its input: a Start button that
 * fills and opens the Start popup, one button per open window that raises, restores or minimises
 * it, and a clock with a loudspeaker. DrawTaskbar sets the widget ids and hover, then runs the
 * parts in order. The press test comes before the Start button is drawn, so the button already
 * looks pressed on the frame it is clicked. Every position is measured from surface.W and
 * surface.H.
 */
#include "desktop/taskbar.h"

#include <algorithm>
#include <cstdio>

#include "desktop/commands.h"
#include "desktop/menu.h"
#include "desktop/modal.h"
#include "desktop/wm.h"
#include "kit/draw.h"
#include "kit/font.h"
#include "kit/widgets.h"
#include "platform/platform.h"

namespace {

// Offsets up from surface.H: on a 768-row surface the buttons span rows 744 to 765.
constexpr int32_t kBtnTop = 24, kBtnBottom = 3;  // button row: from H - 24 to H - 3
constexpr int32_t kStartL = 2, kStartR = 80;
constexpr int32_t kTasksX = 92;
constexpr int32_t kTasksReserved = 182;  // Start button, divider and clock
constexpr int32_t kTaskMinW = 60, kTaskMaxW = 150, kTaskGap = 2;
constexpr int32_t kClockW = 82;

// The Start menu's entries below the windows'.
struct StartEntry {
    const wchar_t* label;
    int32_t cmd;
};
// Added after the windows' entries in this order; the rows with an empty label carry kCmdNone.
constexpr StartEntry kStartTail[] = {
    {L"", kCmdNone},
    {L"À propos de...", kCmdAbout},
    {L"", kCmdNone},
    {L"Arrêter...", kCmdQuit},
};

Rect StartRect() { return {kStartL, surface.H - kBtnTop, kStartR, surface.H - kBtnBottom}; }

bool StartMenuOpen() { return menuState.pop.open && menuState.pop.kind == kMenuStart; }

void HandleStartPress() {
    // Acts only on a fresh left press over the button, while the taskbar has the hover and no
    // popup is open. The press is consumed so that nothing later in the frame acts on it.
    if (!ui.hover || menuState.pop.open || !in.lPress || !StartRect().Contains(in.mx, in.my)) return;
    in.lPress = false;
    menuState.pop.kind = kMenuStart;
    menuState.pop.menu = 0;
    BuildStartMenu();
    FinishPopup(kStartL, surface.H - kTaskbarH - 1, true);
}

void DrawStartButton() {
    const Rect r = StartRect();
    const bool down = StartMenuOpen();
    // While the menu is open, the contents shift 1 px right and down under the deeper bevel.
    const int32_t o = down ? 1 : 0, x = r.l + o, y = r.t + o;
    Fill(r, kFace);
    Bevel(r, down ? 2 : 0);
    Fill({x + 7, y + 6, x + 12, y + 11}, Rgb(220, 40, 40));
    Fill({x + 13, y + 6, x + 18, y + 11}, Rgb(40, 180, 40));
    Fill({x + 7, y + 12, x + 12, y + 17}, Rgb(40, 80, 220));
    Fill({x + 13, y + 12, x + 18, y + 17}, Rgb(240, 200, 30));
    T(x + 22, y + 4, L"Démarrer", kBlack, fonts.fB);
}

void TaskButtonClicked(int32_t id) {
    Win& w = windowTable.wins[id];
    // A minimised window is restored and raised. The focused one is minimised, with minimized set
    // before MinWin as MinWin expects. Any other window is raised.
    if (w.minimized) {
        w.minimized = false;
        w.open = true;
        Raise(id);
    } else if (windowTable.focusWin == id) {
        w.minimized = true;
        MinWin(id);
    } else {
        Raise(id);
    }
}

void DrawTaskButtons() {
    int32_t n = 0;
    // Minimised windows still count here, because they stay open and keep their buttons.
    for (const Win& w : windowTable.wins) n += w.open ? 1 : 0;
    const int32_t bw = TaskButtonWidth(n, surface.W);
    int32_t x = kTasksX;
    for (int32_t id = 0; id < kWinCount; ++id) {
        const Win& w = windowTable.wins[id];
        if (!w.open) continue;
        // Drawn pressed only when the window has the focus and is not minimised.
        const bool pressed = windowTable.focusWin == id && !w.minimized;
        if (Button({x, surface.H - kBtnTop, x + bw - kTaskGap, surface.H - kBtnBottom}, w.taskName, true, pressed))
            TaskButtonClicked(id);
        x += bw;
    }
}

void DrawClock() {
    const Rect r{surface.W - kClockW, surface.H - kBtnTop, surface.W - kBtnBottom, surface.H - kBtnBottom};
    BevelThin(r, false);
    const LocalClock now = Plat().LocalTime();
    const std::wstring text = ClockText(now.hour, now.minute);
    // Right-aligned, so the text ends 9 px from the surface's right edge.
    T(surface.W - 9 - TextWidth(text, fonts.fN), surface.H - 20, text, kBlack, fonts.fN);
    // loudspeaker
    Fill({surface.W - 76, surface.H - 17, surface.W - 72, surface.H - 12}, kBlack);
    Fill({surface.W - 72, surface.H - 19, surface.W - 71, surface.H - 10}, kBlack);
    Fill({surface.W - 69, surface.H - 18, surface.W - 68, surface.H - 11}, kShadow);
}

}  // namespace

void BuildStartMenu() {
    menuState.pop.items.clear();
    for (int32_t id = 0; id < kWinCount; ++id)
        if (kWinSpecs[id].openCmd != kCmdNone)
            menuState.pop.items.push_back({StartLabel(id), kWinSpecs[id].openCmd, nullptr});
    for (const StartEntry& e : kStartTail) menuState.pop.items.push_back({e.label, e.cmd, nullptr});
}

int32_t TaskButtonWidth(int32_t n, int32_t desktopW) {
    // Shares the width left after the Start button, divider and clock among n buttons, held to
    // 60..150 px. For example, W 1024 with 3 windows gives 842 / 3 = 280, so 150; W 640 with 10
    // windows gives 45, so 60. An n of zero counts as one.
    return std::clamp((desktopW - kTasksReserved) / std::max(n, 1), kTaskMinW, kTaskMaxW);
}

std::wstring ClockText(int hour, int minute) {
    wchar_t buf[8];
    // Each field is zero-padded to two digits, so hour 9 and minute 5 give 09:05.
    std::swprintf(buf, 8, L"%02d:%02d", hour, minute);
    return buf;
}

void DrawTaskbar() {
    Fill({0, surface.H - kTaskbarH, surface.W, surface.H}, kFace);
    Fill({0, surface.H - kTaskbarH + 1, surface.W, surface.H - kTaskbarH + 2}, kWhite);
    ui.base = kTaskbarIdBase;
    ui.next = 0;
    // The taskbar ignores the mouse while a message box is open.
    ui.hover = windowTable.hoverWin == kHoverTaskbar && !modal.open;
    HandleStartPress();
    DrawStartButton();
    Fill({84, surface.H - kBtnTop, 85, surface.H - kBtnBottom}, kShadow);
    Fill({85, surface.H - kBtnTop, 86, surface.H - kBtnBottom}, kWhite);
    DrawTaskButtons();
    DrawClock();
}
