// What a Win32 key message means to the program: the key code of kit/keys.h
// (the program's codes are the Windows virtual-key codes of those keys), and
// which typed characters go on to the text fields.
#pragma once

#include <cstdint>

// The program's key for a virtual-key code (letters follow the keyboard layout,
// as the virtual-key codes do); kKeyNone for keys without a use here.
int32_t KeyFromVirtualKey(uint32_t vk);

// Whether a typed character (one UTF-16 unit of WM_CHAR) reaches the program:
// printable text and the three control characters the fields use (8, 13, 27).
// Ctrl+letter types other control characters, which the other backends never send.
bool IsTypedCharacter(wchar_t ch);
