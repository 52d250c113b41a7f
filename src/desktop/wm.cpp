/*
 * Manages the windows held in windowTable: the stacking order zord (bottom first), the focus, the
 * drag and resize gestures, and each rectangle against the surface size. ChromeInput is the entry
 * point each frame. It continues a gesture already in progress, then turns a new press on the
 * hovered window into a raise, a title-bar button action, a drag or a resize. Raise, MinWin,
 * CloseWin and ToggleMax keep focus and stacking consistent, and the clamps keep every window
 * within reach.
 */
#include "desktop/wm.h"

#include <algorithm>

#include "desktop/modal.h"
#include "kit/surface.h"
#include "kit/widgets.h"

namespace {

void MoveToTop(int32_t id) {
    // Removing before appending keeps each id in zord exactly once, with the back of the vector as
    // the top.
    auto it = std::find(windowTable.zord.begin(), windowTable.zord.end(), id);
    if (it != windowTable.zord.end()) windowTable.zord.erase(it);
    windowTable.zord.push_back(id);
}

bool Visible(const Win& w) { return w.open && !w.minimized; }

void FocusTopmostVisible() {
    windowTable.focusWin = -1;
    // Scans from the top down; the focus stays -1 when no window is both open and not minimised.
    for (auto it = windowTable.zord.rbegin(); it != windowTable.zord.rend(); ++it)
        if (Visible(windowTable.wins[*it])) {
            windowTable.focusWin = *it;
            return;
        }
}

// The press landed on the title-bar button row of window h: act on a button, or report none.
bool TitleButtonPress(int32_t h) {
    Win& w = windowTable.wins[h];
    // Tested in the order close, maximise, minimise. The minimise button takes the maximise
    // button's place when a window cannot maximise.
    if (CloseBtnRect(w.rect).Contains(in.mx, in.my)) {
        in.lPress = false;
        CloseWin(h);
        return true;
    }
    if (w.canMax && MaxBtnRect(w.rect).Contains(in.mx, in.my)) {
        in.lPress = false;
        ToggleMax(h);
        return true;
    }
    if (MinBtnRect(w).Contains(in.mx, in.my)) {
        in.lPress = false;
        w.minimized = true;
        if (windowTable.focusWin == h) MinWin(h);
        return true;
    }
    return false;
}

void ContinueDrag() {
    if (!in.lDown) {
        windowTable.dragS.win = -1;
        return;
    }
    Win& w = windowTable.wins[windowTable.dragS.win];
    const int32_t width = w.rect.W(), height = w.rect.H();
    // The size is kept. The top-left follows the mouse at the offset taken at the press, and the
    // window is then pulled back within reach.
    w.rect.l = in.mx - windowTable.dragS.dx;
    w.rect.t = in.my - windowTable.dragS.dy;
    w.rect.r = w.rect.l + width;
    w.rect.b = w.rect.t + height;
    ClampWin(w);
}

// True when the button was let go: the resize is over.
bool ContinueResize() {
    if (!in.lDown) {
        windowTable.rszS.win = -1;
        return true;
    }
    Win& w = windowTable.wins[windowTable.rszS.win];
    // The edges follow the mouse plus the press offset but never go below the minimum size. For
    // example, l 100, minW 300, mouse 250 and dx 10 give max(400, 260) = 400. Unlike a drag, a
    // resize is not clamped.
    w.rect.r = std::max(w.rect.l + w.minW, in.mx + windowTable.rszS.dx);
    w.rect.b = std::max(w.rect.t + w.minH, in.my + windowTable.rszS.dy);
    return false;
}

void NewPress(int32_t h) {
    // Any press on a window raises it and gives it the focus first, even when nothing else
    // happens.
    Raise(h);
    if (TitleButtonPress(h)) return;
    Win& w = windowTable.wins[h];
    const Rect& r = w.rect;
    if (TitleBarRect(r).Contains(in.mx, in.my)) {
        in.lPress = false;
        if (in.dblClick && w.canMax) {
            ToggleMax(h);
        } else if (!w.maximized) {
            windowTable.dragS = {h, in.mx - r.l, in.my - r.t};
            // Once the user moves or resizes a window, host resizes no longer re-run the default
            // layout.
            windowTable.layoutAuto = false;
        }
        return;
    }
    // The resize corner is the bottom-right 16 px square; it does nothing while the window is
    // maximised.
    if (w.resizable && !w.maximized && in.mx >= r.r - kSizeCorner && in.my >= r.b - kSizeCorner) {
        in.lPress = false;
        windowTable.rszS = {h, r.r - in.mx, r.b - in.my};
        windowTable.layoutAuto = false;
    }
}

// A place wider or taller than the desktop shrinks to it and one past an edge moves back in,
// so that on a small desktop (a phone, a tablet held upright) every window opens whole.
Rect FitToDesktop(Rect r) {
    const Rect d = DesktopArea();
    // For example, a place 1000 px wide on an 800 px desktop becomes 800 wide with l clamped to 0.
    // A narrower place only slides between d.l and d.r - w.
    const int32_t w = std::min(r.W(), d.W()), h = std::min(r.H(), d.H());
    r.l = std::clamp(r.l, d.l, d.r - w);
    r.t = std::clamp(r.t, d.t, d.b - h);
    r.r = r.l + w;
    r.b = r.t + h;
    return r;
}

}  // namespace

Rect DesktopArea() { return {0, 0, surface.W, surface.H - kTaskbarH}; }

void LayoutDefault() {
    for (int32_t id = 0; id < kWinCount; ++id)
        windowTable.wins[id].rect = FitToDesktop(kWinSpecs[id].defaultRect(surface.W, surface.H));
    windowTable.wins[kWinLab].maximized = false;
    // ClampAll also refits maximised windows to the current desktop.
    ClampAll();
}

void ClampAll() {
    for (Win& w : windowTable.wins) {
        if (w.maximized)
            w.rect = DesktopArea();
        else
            ClampWin(w);
    }
}

void ClampWin(Win& win) {
    Rect& r = win.rect;
    const int32_t w = r.W(), h = r.H();
    if (r.t < 0) {
        r.t = 0;
        r.b = h;
    }
    // This bound uses the whole surface height, taskbar included.
    if (r.t > surface.H - kTitleGrabH) {
        r.t = surface.H - kTitleGrabH;
        r.b = r.t + h;
    }
    // For example, a 300 px wide window at l -400 gets l = 80 - 300 = -220 and r = 80, so 80 px
    // stay visible.
    if (r.l < kKeepVisibleX - w) {
        r.l = kKeepVisibleX - w;
        r.r = kKeepVisibleX;
    }
    if (r.l > surface.W - kKeepVisibleX) {
        r.l = surface.W - kKeepVisibleX;
        r.r = r.l + w;
    }
}

void Raise(int32_t id) {
    MoveToTop(id);
    windowTable.focusWin = id;
    // Windows that stay on top are moved back above id afterwards, in id order, while the focus
    // stays on id.
    for (int32_t other = 0; other < kWinCount; ++other)
        if (other != id && kWinSpecs[other].alwaysOnTop && windowTable.wins[other].open) MoveToTop(other);
}

void MinWin(int32_t id) {
    if (windowTable.focusWin == id) FocusTopmostVisible();
}

void ToggleMax(int32_t id) {
    Win& w = windowTable.wins[id];
    if (w.maximized) {
        w.rect = w.restore;
        w.maximized = false;
    } else {
        w.restore = w.rect;
        w.rect = DesktopArea();
        w.maximized = true;
    }
}

// Kind 1 is the question box, whose Oui ends the program.
void AskQuit() { ShowMsg(L"Arrêter Gravilune", L"Voulez-vous vraiment quitter le laboratoire ?", 1); }

void CloseWin(int32_t id) {
    if (kWinSpecs[id].closeAsksQuit) {
        AskQuit();
        return;
    }
    windowTable.wins[id].open = false;
    // The closed routine runs after open is already false and before the focus moves on.
    if (windowTable.routines[id].closed) windowTable.routines[id].closed();
    if (windowTable.focusWin == id) FocusTopmostVisible();
}

void OpenWin(int32_t id) {
    windowTable.wins[id].open = true;
    windowTable.wins[id].minimized = false;
    Raise(id);
}

bool ChromeInput() {
    if (windowTable.dragS.win >= 0) ContinueDrag();
    // True only on the frame the button is released during a resize.
    const bool resized = windowTable.rszS.win >= 0 && ContinueResize();
    // Only a press the gestures above left unconsumed, landing on a window (a hover id of zero or
    // more), starts something new.
    if (in.lPress && windowTable.hoverWin >= 0) NewPress(windowTable.hoverWin);
    return resized;
}
