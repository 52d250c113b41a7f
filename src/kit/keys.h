// Key codes of the keys the program reacts to; letters are their capitals 'A'..'Z'.
// Backspace, return and escape share their codes with the characters they type.
#pragma once

#include <cstdint>

constexpr int32_t kKeyNone = 0;
constexpr int32_t kKeyBackspace = 8;
constexpr int32_t kKeyReturn = 13;
constexpr int32_t kKeyEscape = 27;
constexpr int32_t kKeySpace = 32;
constexpr int32_t kKeyLeft = 0x25;
constexpr int32_t kKeyUp = 0x26;
constexpr int32_t kKeyRight = 0x27;
constexpr int32_t kKeyDown = 0x28;
constexpr int32_t kKeyDelete = 0x2E;
constexpr int32_t kKeyF10 = 0x79;  // opens the menu bar
constexpr int32_t kKeyF11 = 0x7A;
