// What the host window's events do to the program: mouse events become the
// input state `in` in logical pixels, keys run their shortcuts at once, typed
// characters go to the focused text field or the window keeping the keyboard. The SDL2 front end
// and the headless runner both call these, so tests exercise the real path.
#pragma once

#include <cstdint>

#include "kit/keys.h"  // the key codes OnKeyDown takes

enum MouseButton : int32_t { kButtonLeft, kButtonRight, kButtonMiddle };

// Mouse positions are in window pixels (negative left of or above the window
// while the mouse is captured); they are divided by surface.scale toward zero.
void OnMouseMove(int32_t x, int32_t y);
// `doubleClick`: the platform reports this left press as the second of a double-click.
void OnMouseDown(MouseButton button, int32_t x, int32_t y, bool doubleClick = false);
void OnMouseUp(MouseButton button, int32_t x, int32_t y);
// Raw delta, 120 per notch, positive away from the user; the pointer is not moved.
void OnWheel(int32_t delta);
// While any button is held the host keeps the mouse captured, so a drag that
// leaves the window keeps reporting positions and its release.
bool MouseCaptureWanted();

// Runs the key's shortcut under the precedence message box, open menu, F10,
// text field, a focused window that keeps the keyboard, global keys. True when the key was used up there
// (a shortcut acted, or the message box swallowed it): the character the same
// key types must then be dropped, so that one key never acts twice.
bool OnKeyDown(int32_t key);
// The window manager asks to close the program's window (its close button, Alt+F4,
// the taskbar's close item): the program asks "Voulez-vous vraiment quitter le
// laboratoire ?" as "Fichier > Quitter" does, and only "Oui" ends it. Every backend
// sends its window manager's close request here; the desktop session ending is not one.
void OnCloseRequest();
// One typed character, control characters (8, 13, 27) included.
void OnChar(wchar_t ch);
// A whole key press: the key, then the character it types (0 for none) unless the key was used up.
void PressKey(int32_t key, wchar_t typed);

// The host window's client area is now w x h window pixels: re-scale, re-create
// the back buffer and re-lay the desktop. Zero sizes (minimised) are ignored.
void OnClientResize(int32_t w, int32_t h);

void ResetInputEvents();
