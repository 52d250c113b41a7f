#include "app/input_events.h"

#include <algorithm>

#include "app/host_state.h"
#include "app/window_contents.h"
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

namespace {

// Which physical buttons are down: right and middle share in.rDown, but the
// capture must last until the last button is up.
bool heldButtons[3] = {};

void SetMouse(int32_t x, int32_t y) {
    const int32_t s = std::max(surface.scale, 1);
    in.mx = x / s;  // integer division truncates toward zero, as a captured drag left of the window needs
    in.my = y / s;
}

// Rules 3 and 4: the focused window keeps the keyboard when its row says so. Only the shortcuts
// of its own scope act there (the powder window's), and those of every scope (full screen); its
// row's typing routine receives the characters (the calculator's keys).
int32_t KeyboardWindow() {
    const int32_t id = windowTable.focusWin;
    if (id < 0 || id >= kWinCount || !kWinSpecs[id].keepsKeyboard) return -1;
    const Win& w = windowTable.wins[id];
    return w.open && !w.minimized ? id : -1;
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
            if (menuState.pop.kind == kMenuPullDown) OpenBarMenu(menuState.pop.menu + (key == kKeyRight ? 1 : -1));
            return true;
        case kKeyReturn:
            if (menuState.pop.keyItem < 0) return false;
            ChooseItem(menuState.pop.keyItem);
            return true;
        default: return false;
    }
}

// F10 opens the first pull-down menu wherever the keyboard is, as the menu bar
// belongs to no field; a field that had the keyboard gives it up.
bool MenuBarKey(int32_t key) {
    if (key != kKeyF10) return false;
    if (menuState.pop.open)
        menuState.pop.open = false;
    else if (OpenBarMenu(0))
        ui.textFocus = -1;
    return true;
}

// Rule 2: a focused text field receives text as characters; Escape only drops the focus.
bool TextFieldKey(int32_t key) {
    if (key != kKeyEscape) return false;
    ui.textFocus = -1;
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
        menuState.pop.open = false;
        if (lab.armed) {
            lab.armed = false;
            lab.tool = lab.prevTool;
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
    if (menuState.pop.open && MenuKey(key)) return true;
    if (MenuBarKey(key)) return true;
    if (ui.textFocus >= 0) return TextFieldKey(key);
    if (const int32_t window = KeyboardWindow(); window >= 0) return ShortcutKey(key, window);
    return GlobalKey(key);
}

void OnCloseRequest() { RunCmd(kCmdQuit); }

void OnChar(wchar_t ch) {
    if (ModalTakesTyping()) {
        in.chars.push_back(ch);
    } else if (ui.textFocus >= 0) {
        if (!modal.open) in.chars.push_back(ch);
    } else if (const int32_t window = KeyboardWindow(); !modal.open && window >= 0) {
        TypeIntoWindow(window, ch);
    }
}

void PressKey(int32_t key, wchar_t typed) {
    bool usedUp = key != kKeyNone && OnKeyDown(key);
    if (typed != 0 && !usedUp) OnChar(typed);
}

void OnClientResize(int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return;
    surface.cw = w;
    surface.ch = h;
    ApplyScaleRule();
    MakeBackbuffer();
    if (windowTable.layoutAuto)
        LayoutAndFrame();
    else
        ClampAll();
}

void ResetInputEvents() { std::fill(std::begin(heldButtons), std::end(heldButtons), false); }
