// The calculator's state and key logic: a one-line display, a memory, one
// pending two-operand operation applied left to right, and keyboard input.
#pragma once

#include <cstdint>
#include <string>

constexpr int kCalcRows = 8;
constexpr int kCalcCols = 5;
constexpr int kCalcMaxTyped = 16;    // characters a typed number may reach
constexpr int kCalcDisplayLen = 48;  // a shown result: 47 characters at most

// The calculator's state; ResetCalc starts it afresh.
struct CalcState {
    std::wstring cd = L"0";  // the display; numbers are read from it and written into it
    double cacc = 0;         // left operand of the pending operation
    int32_t cop = 0;         // pending operation: '+', '-', '*', '/', '^' or 0
    double cmem = 0;         // memory
    bool cerr = false;       // "Erreur" shown: every key but "C" and "CE" is ignored
    bool cfresh = true;      // the next digit starts a new number
    bool cdeg = true;        // sin, cos and tan take degrees (false: radians)
    std::wstring calcKeys;   // characters typed while the calculator has the keyboard, consumed each frame
    // A function or constant has put a number on the display that no operation
    // has taken yet: "2", "+", "pi", "=" must add π to 2, although the next digit
    // still starts a new number.
    bool shownOperand = false;
    // The full double behind a shown result: the display keeps 12 digits, but "1 ÷ 3 = × 3 ="
    // must give 1 and "π ÷ 2 = tan" must meet the pole. It stands for the display while the
    // display still holds the text it was shown as; any edit lets the typed text count.
    double exact = 0;
    bool hasExact = false;
    std::wstring exactText;
};
extern CalcState calc;

// The keypad, row by row, as its buttons are labelled; CPress takes these labels.
extern const wchar_t* const kCalcKeypad[kCalcRows][kCalcCols];

// Applies one key given by its keypad label; unknown labels do nothing.
void CPress(const wchar_t* key);
// Shows v with 12 significant digits, or locks on "Erreur" when v is not finite.
void CSet(double v);
// Keypad label of a typed character (Backspace, Enter and Escape included), or nullptr.
const wchar_t* CalcKeyName(wchar_t ch);
// Passes the characters queued in calc.calcKeys, in typing order, to CPress and empties the queue.
void CalcConsumeKeys();
// Whether typed characters go to the calculator: it has the focus and is open, not minimised.
bool CalcHasKeyboard();

// Sign of the pending operation for the display's corner ("+", "-", "×", "÷", "^"), or nullptr.
const wchar_t* CalcOpSign();
// Label of the angle-unit button.
const wchar_t* CalcAngleLabel();

void ResetCalc();
