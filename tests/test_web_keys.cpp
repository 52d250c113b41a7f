// The page reads a key press as the SDL2 backend would report it: the same key
// codes, the typed character (accented and composed ones included), and nothing
// for the browser's own shortcuts or keys the program ignores.
#include <gtest/gtest.h>

#include "kit/keys.h"
#include "web/web_keys.h"

namespace {

TEST(WebKeys, BrowserKeyNamesMeanWhatTheDesktopKeysMean) {
    struct Case {
        const char* name;
        bool shortcutModifier;
        int32_t key;
        wchar_t typed;
    };
    const Case cases[] = {
        // clang-format off
        {"a", false, 'A', L'a'},           {"Q", false, 'Q', L'Q'},  // letters follow the layout, with Shift too
        {" ", false, kKeySpace, L' '},     {"ArrowLeft", false, kKeyLeft, 0},
        {"ArrowRight", false, kKeyRight, 0}, {"Delete", false, kKeyDelete, 0},
        {"F11", false, kKeyF11, 0},        {"Escape", false, kKeyEscape, 27},
        {"Backspace", false, kKeyBackspace, 8}, {"Enter", false, kKeyReturn, 13},
        {"ArrowUp", false, kKeyUp, 0},     {"ArrowDown", false, kKeyDown, 0},  // the menus
        {"F10", false, kKeyF10, 0},
        // clang-format on
        {"\xC3\xA9", false, kKeyNone, L'\u00E9'},  // é, from its own key or composed after a dead key
        {"\xC3\x87", false, kKeyNone, L'\u00C7'},  // Ç
        {"@", false, kKeyNone, L'@'},              // AltGr on a French keyboard: not a browser shortcut
        {"7", false, kKeyNone, L'7'},
        {"Dead", false, kKeyNone, 0},  // the accent waits for the next key
        {"Shift", false, kKeyNone, 0},
        {"F5", false, kKeyNone, 0},
        {"ArrowUp", true, kKeyNone, 0},
        {"", false, kKeyNone, 0},
        {"ab", false, kKeyNone, 0},
        {"r", true, kKeyNone, 0},
        {"F11", true, kKeyNone, 0},  // Ctrl+R and the like stay the browser's
    };
    for (const Case& c : cases) {
        const WebKeyPress press = ReadKeyPress(c.name, c.shortcutModifier);
        EXPECT_EQ(press.key, c.key) << '"' << c.name << '"';
        EXPECT_EQ(press.typed, c.typed) << '"' << c.name << '"';
    }
}

}  // namespace
