// The calculator's state and key logic: a one-line display, a memory, one
// pending two-operand operation applied left to right, and keyboard input.
#pragma once

#include <cstdint>
#include <string>

constexpr int kCalcRows = 8;
constexpr int kCalcCols = 5;
constexpr int kCalcMaxTyped = 16;    // characters a typed number may reach
constexpr int kCalcDisplayLen = 48;  // a shown result: 47 characters at most

extern std::wstring cd;        // the display; numbers are read from it and written into it
extern double cacc;            // left operand of the pending operation
extern int32_t cop;            // pending operation: '+', '-', '*', '/', '^' or 0
extern double cmem;            // memory
extern bool cerr;              // "Erreur" shown: every key but "C" and "CE" is ignored
extern bool cfresh;            // the next digit starts a new number
extern bool cdeg;              // sin, cos and tan take degrees (false: radians)
extern std::wstring calcKeys;  // characters typed while the calculator has the keyboard, consumed each frame

// The keypad, row by row, as its buttons are labelled; CPress takes these labels.
extern const wchar_t* const kb[kCalcRows][kCalcCols];

// Applies one key given by its keypad label; unknown labels do nothing.
void CPress(const wchar_t* key);
// Shows v with 12 significant digits, or locks on "Erreur" when v is not finite.
void CSet(double v);
// Keypad label of a typed character (Backspace, Enter and Escape included), or nullptr.
const wchar_t* CalcKeyName(wchar_t ch);
// Passes the characters queued in calcKeys, in typing order, to CPress and empties the queue.
void CalcConsumeKeys();
// Whether typed characters go to the calculator: it has the focus and is open, not minimised.
bool CalcHasKeyboard();

// Sign of the pending operation for the display's corner ("+", "-", "×", "÷", "^"), or nullptr.
const wchar_t* CalcOpSign();
// Label of the angle-unit button.
const wchar_t* CalcAngleLabel();

void ResetCalc();
