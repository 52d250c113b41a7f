// What a browser key press means to the program: the key code of kit/keys.h the
// SDL2 backend would report, and the character the press types.
#pragma once

#include <cstdint>
#include <string>

struct WebKeyPress {
    int32_t key = 0;    // kKeyNone when the program has no use for the key itself
    wchar_t typed = 0;  // 0 when the press types nothing
};

// `name` is the event's `key` value in UTF-8 ("a", "é", "Enter", "Dead"...).
// `shortcutModifier`: Ctrl, Alt or the logo key is held without AltGr; such a
// press belongs to the browser and means nothing here.
WebKeyPress ReadKeyPress(const std::string& name, bool shortcutModifier);
