// The one pop-up menu that can be open: a pull-down menu of the Laboratory
// window's menu bar, or the Start menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/rect.h"

struct MItem {
    std::wstring label;           // empty for a separator
    int32_t cmd = 0;              // RunCmd id; 0 for separators
    bool* toggle = nullptr;       // a switch command's value: a tick shows it is on
    bool (*ticked)() = nullptr;   // a command item that shows a tick while this returns true
    bool (*enabled)() = nullptr;  // while this returns false the item is greyed and cannot be chosen
};

constexpr int32_t kMenuPullDown = 0, kMenuStart = 1;

struct Popup {
    bool open = false;
    int32_t kind = kMenuPullDown;
    int32_t menu = 0;  // pull-down menus: index of the menu-bar title
    Rect rect;
    std::vector<MItem> items;      // top to bottom
    int32_t keyItem = -1;          // the item the arrow keys highlight, -1 none: the mouse highlights
    int32_t keyMx = 0, keyMy = 0;  // where the mouse was when the keys took over; moving it gives back
};
// The menus' program-wide state.
struct MenuState {
    Popup pop;  // the open menu, if any
};
extern MenuState menuState;

constexpr int32_t kMenuCount = 6;
constexpr int32_t kMenuModes = 4, kMenuHelp = 5;    // the menus that list window commands
extern const wchar_t* const menuNames[kMenuCount];  // "Fichier" ... "Aide"

// Fills pop.items with menu-bar menu `index`; any index above 4 gives "Aide".
void BuildMenu(int32_t index);
// Sizes the menu from its items and opens it with its top-left corner at (x, y),
// or its bottom-left corner when `up`.
void FinishPopup(int32_t x, int32_t y, bool up);
Rect PopItemRect(int32_t i);
// The first item that can be chosen (not a separator, not greyed) under the point, or -1.
int32_t PopItemAt(int32_t x, int32_t y);
// Closes the menu, then runs the item's command.
void ChooseItem(int32_t i);
// Highlights the next item down (step 1) or up (step −1), skipping separators and greyed
// items and wrapping around; from no highlighted item, the first or the last.
void MoveKeyItem(int32_t step);
void DrawPopup();
void ResetMenu();
