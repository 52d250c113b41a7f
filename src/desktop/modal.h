// The message box: a modal panel above everything, either information with
// "OK" or the quit question with "Oui" / "Non". At most one exists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/rect.h"

struct Modal {
    bool open = false;
    std::wstring title;
    std::wstring text;  // a line feed separates lines
    int32_t kind = 0;   // 0 information ("OK", "i"); any other value the quit question ("Oui"/"Non", "?")
};
extern Modal modal;

constexpr int32_t kModalW = 440;

// Replaces whatever box is open.
void ShowMsg(std::wstring_view title, std::wstring_view text, int32_t kind);
// Draws the open box and runs its buttons; the frame cycle calls it last.
// "Oui" ends the program through the platform.
void DrawModal();
// Where the open box sits on the current back buffer.
Rect ModalRect();
void ResetModal();
