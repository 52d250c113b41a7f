// The message box: a modal panel above everything, either information with
// "OK", the quit question with "Oui" / "Non", or a number asked for with "OK" /
// "Annuler". At most one exists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/rect.h"
#include "kit/widgets.h"

enum ModalKind : int32_t { kModalInfo = 0, kModalQuestion = 1, kModalNumber = 2 };

struct Modal {
    bool open = false;
    std::wstring title;
    std::wstring text;  // a line feed separates lines
    int32_t kind = 0;   // a ModalKind: information ("OK", "i"), the quit question ("Oui"/"Non", "?"), a number
    // A number's field, its accepted range and what receives it once accepted.
    wchar_t field[kNumBoxLen] = {};
    double low = 0, high = 0;
    void (*onNumber)(double) = nullptr;
    bool fresh = false;  // the field shows the proposed value: the first character typed replaces it
};
extern Modal modal;

constexpr int32_t kModalW = 440;

// Replaces whatever box is open, except that the quit question and an information box
// never hide each other: the one that came second waits behind the question until it
// is answered "Non" (an information box that arrives while the question is shown, or
// the one the question covered).
void ShowMsg(std::wstring_view title, std::wstring_view text, int32_t kind);
// Asks for a number between low and high in a box with a field holding `value`, focused;
// "OK" or Return hands an accepted number to onNumber, a refused one keeps the box open
// saying why; "Annuler" or Escape closes it. A quit question in the way is answered first.
void AskNumber(std::wstring_view title, std::wstring_view text, double value, double low, double high,
               void (*onNumber)(double));
// The open box has a field that takes the typed characters.
bool ModalTakesTyping();
// Answers the open box: `accept` is its default button ("OK", "Oui"), otherwise "OK" or
// "Non". "Oui" ends the program through the platform; otherwise the box waiting behind
// it, if any, shows next.
void AnswerModal(bool accept);
// Draws the open box and runs its buttons; the frame cycle calls it last.
void DrawModal();
// Where the open box sits on the current back buffer.
Rect ModalRect();
void ResetModal();
