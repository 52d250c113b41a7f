#include "web/web_keys.h"

#include "kit/keys.h"
#include "platform/utf8.h"

namespace {

struct NamedKey {
    const char* name;
    int32_t key;
    wchar_t typed;  // the control character the SDL2 backend types for it
};

// The keys the SDL2 backend maps (sdl/sdl_host.cpp), by their browser names.
constexpr NamedKey kNamedKeys[] = {
    // clang-format off
    {"ArrowLeft", kKeyLeft, 0}, {"ArrowRight", kKeyRight, 0}, {"ArrowUp", kKeyUp, 0}, {"ArrowDown", kKeyDown, 0},
    {"Delete", kKeyDelete, 0},  {"Escape", kKeyEscape, 27},   {"F10", kKeyF10, 0},    {"F11", kKeyF11, 0},
    {"Backspace", kKeyBackspace, 8}, {"Enter", kKeyReturn, 13},
    // clang-format on
};

}  // namespace

WebKeyPress ReadKeyPress(const std::string& name, bool shortcutModifier) {
    if (shortcutModifier) return {};
    for (const NamedKey& k : kNamedKeys)
        if (name == k.name) return {k.key, k.typed};
    // A printable key names the one character it types (dead keys compose before it).
    const std::wstring text = WidenUtf8(name);
    if (text.size() != 1 || text[0] < 0x20 || text[0] == 0x7F) return {};
    const wchar_t ch = text[0];
    // Letters follow the keyboard layout, with or without Shift.
    if (ch >= L'a' && ch <= L'z') return {'A' + (ch - L'a'), ch};
    if (ch >= L'A' && ch <= L'Z') return {ch, ch};
    if (ch == L' ') return {kKeySpace, ch};
    return {kKeyNone, ch};
}
