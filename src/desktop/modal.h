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

// Replaces whatever box is open, except that the quit question and an information box
// never hide each other: the one that came second waits behind the question until it
// is answered "Non" (an information box that arrives while the question is shown, or
// the one the question covered).
void ShowMsg(std::wstring_view title, std::wstring_view text, int32_t kind);
// Answers the open box: `accept` is its default button ("OK", "Oui"), otherwise "OK" or
// "Non". "Oui" ends the program through the platform; otherwise the box waiting behind
// it, if any, shows next.
void AnswerModal(bool accept);
// Draws the open box and runs its buttons; the frame cycle calls it last.
void DrawModal();
// Where the open box sits on the current back buffer.
Rect ModalRect();
void ResetModal();
