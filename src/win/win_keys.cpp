/*
 * Maps Windows virtual-key codes to the program's key codes and filters WM_CHAR units. Letters
 * pass through unchanged, a fixed set of named keys maps by the switch, and anything else yields
 * kKeyNone; typed characters keep three control codes and every unit from space upward except DEL.
 */
#include "win/win_keys.h"

#include "kit/keys.h"

namespace {

constexpr uint32_t kVirtualKeySpace = 0x20;
constexpr uint32_t kVirtualKeyLeft = 0x25, kVirtualKeyRight = 0x27, kVirtualKeyDelete = 0x2E;
constexpr uint32_t kVirtualKeyF11 = 0x7A;
constexpr uint32_t kVirtualKeyBack = 0x08, kVirtualKeyReturn = 0x0D, kVirtualKeyEscape = 0x1B;
constexpr wchar_t kFirstPrintable = 0x20, kDelete = 0x7F;

}  // namespace

int32_t KeyFromVirtualKey(uint32_t vk) {
    // Letter virtual-key codes are the uppercase ASCII codes, so 'Q' comes back as 'Q' without a
    // table.
    if (vk >= 'A' && vk <= 'Z') return static_cast<int32_t>(vk);
    switch (vk) {
        case kVirtualKeySpace: return kKeySpace;
        case kVirtualKeyLeft: return kKeyLeft;
        case kVirtualKeyRight: return kKeyRight;
        case kVirtualKeyDelete: return kKeyDelete;
        case kVirtualKeyEscape: return kKeyEscape;
        case kVirtualKeyF11: return kKeyF11;
        case kVirtualKeyBack: return kKeyBackspace;
        case kVirtualKeyReturn: return kKeyReturn;
        default: return kKeyNone;
    }
}

bool IsTypedCharacter(wchar_t ch) {
    // Compares the character against key codes, which works because those three keys' codes are
    // their characters.
    if (ch == kKeyBackspace || ch == kKeyReturn || ch == kKeyEscape) return true;
    return ch >= kFirstPrintable && ch != kDelete;
}
