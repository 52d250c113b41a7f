#include "app/input_events.h"

#include <algorithm>

#include "app/host_state.h"
#include "desktop/commands.h"
#include "desktop/menu.h"
#include "desktop/modal.h"
#include "desktop/windows.h"
#include "desktop/wm.h"
#include "documents/scene_view.h"
#include "kit/surface.h"
#include "kit/widgets.h"
#include "lab/lab_window.h"
#include "session/state.h"
#include "tools/calc.h"

namespace {

// Which physical buttons are down: right and middle share in.rDown, but the
// capture must last until the last button is up.
bool heldButtons[3] = {};

// Rules 3 and 4: the windows that keep the keyboard while they have the focus, in that order.
// Only the shortcuts of their own scope act there (the powder window's), and those of every
// scope (full screen); the calculator reads the other keys as characters.
constexpr int32_t kKeyboardWindows[] = {kWinCalc, kWinPowder};

void SetMouse(int32_t x, int32_t y) {
    const int32_t s = std::max(g_scale, 1);
    in.mx = x / s;  // integer division truncates toward zero, as a captured drag left of the window needs
    in.my = y / s;
}

bool WindowHasKeyboard(int32_t id) {
    const Win& w = wins[id];
    return focusWin == id && w.open && !w.minimized;
}

// Rule 1: the message box takes every key; Return answers with the default
// button, Escape with the other one; a number box's field types the others.
bool ModalKey(int32_t key) {
    const bool answers = key == kKeyReturn || key == kKeyEscape;
    if (answers) AnswerModal(key == kKeyReturn);
    return answers || !ModalTakesTyping();  // a number box's field takes the other keys' characters
}

// An open menu takes the arrows, and Return once the arrows highlight an item:
// up and down move the highlight, left and right go to the neighbouring
// pull-down menu, Return chooses. Other keys, Escape among them, go on to the
// rules below.
bool MenuKey(int32_t key) {
    switch (key) {
        case kKeyUp: MoveKeyItem(-1); return true;
        case kKeyDown: MoveKeyItem(1); return true;
        case kKeyLeft:
        case kKeyRight:
            if (pop.kind == kMenuPullDown) OpenBarMenu(pop.menu + (key == kKeyRight ? 1 : -1));
            return true;
        case kKeyReturn:
            if (pop.keyItem < 0) return false;
            ChooseItem(pop.keyItem);
            return true;
        default: return false;
    }
}

// F10 opens the first pull-down menu wherever the keyboard is, as the menu bar
// belongs to no field; a field that had the keyboard gives it up.
bool MenuBarKey(int32_t key) {
    if (key != kKeyF10) return false;
    if (pop.open)
        pop.open = false;
    else if (OpenBarMenu(0))
        textFocus = -1;
    return true;
}

// Rule 2: a focused text field receives text as characters; Escape only drops the focus.
bool TextFieldKey(int32_t key) {
    if (key != kKeyEscape) return false;
    textFocus = -1;
    return true;
}

// Runs the command whose shortcut `key` is in `scope`; false when no row has it, so that the
// character it types goes its normal way. A disabled command takes its key and does nothing.
bool ShortcutKey(int32_t key, int32_t scope) {
    const Command* c = CommandForKey(key, scope);
    if (!c) return false;
    RunCmd(c->id);
    return true;
}

// Rule 5: Escape closes the menu and cancels a catalogue placement; any other
// key runs the command whose shortcut it is.
bool GlobalKey(int32_t key) {
    if (key == kKeyEscape) {
        pop.open = false;
        if (armed) {
            armed = false;
            tool = prevTool;
        }
        return true;
    }
    return ShortcutKey(key, kScopeGlobal);
}

}  // namespace

void OnMouseMove(int32_t x, int32_t y) { SetMouse(x, y); }

void OnMouseDown(MouseButton button, int32_t x, int32_t y, bool doubleClick) {
    SetMouse(x, y);
    heldButtons[button] = true;
    if (button == kButtonLeft) {
        in.lDown = true;
        in.lPress = true;
        if (doubleClick) in.dblClick = true;
    } else {
        in.rDown = true;
        in.rPress = true;
    }
}

void OnMouseUp(MouseButton button, int32_t x, int32_t y) {
    heldButtons[button] = false;
    if (button == kButtonLeft) {
        in.lDown = false;
        in.lRelease = true;
    } else {
        in.rDown = false;
    }
    SetMouse(x, y);
}

void OnWheel(int32_t delta) { in.wheel += delta; }

bool MouseCaptureWanted() {
    return heldButtons[kButtonLeft] || heldButtons[kButtonRight] || heldButtons[kButtonMiddle];
}

bool OnKeyDown(int32_t key) {
    if (modal.open) return ModalKey(key);
    if (pop.open && MenuKey(key)) return true;
    if (MenuBarKey(key)) return true;
    if (textFocus >= 0) return TextFieldKey(key);
    for (int32_t window : kKeyboardWindows)
        if (WindowHasKeyboard(window)) return ShortcutKey(key, window);
    return GlobalKey(key);
}

void OnCloseRequest() { RunCmd(kCmdQuit); }

void OnChar(wchar_t ch) {
    if (ModalTakesTyping()) {
        in.chars.push_back(ch);
    } else if (textFocus >= 0) {
        if (!modal.open) in.chars.push_back(ch);
    } else if (!modal.open && WindowHasKeyboard(kWinCalc)) {
        calc.calcKeys.push_back(ch);
    }
}

void PressKey(int32_t key, wchar_t typed) {
    bool usedUp = key != kKeyNone && OnKeyDown(key);
    if (typed != 0 && !usedUp) OnChar(typed);
}

void OnClientResize(int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return;
    g_cw = w;
    g_ch = h;
    ApplyScaleRule();
    MakeBackbuffer();
    if (layoutAuto)
        LayoutAndFrame();
    else
        ClampAll();
}

void ResetInputEvents() { std::fill(std::begin(heldButtons), std::end(heldButtons), false); }
