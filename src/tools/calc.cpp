/*
 * Runs a calculator over the shared calc state. CPress takes a keypad label and lets C and CE
 * through even after an error. It sends every other key to digit entry, sign, a pending
 * two-operand operation, a function or a memory key. Numbers travel as display text, but CSet
 * records the full double beside the text it printed, and DisplayValue returns that double while
 * the display still matches it. Typed characters become labels through CalcKeyName, so keyboard
 * and buttons share one path.
 */
#include "tools/calc.h"

#include <cmath>
#include <cwchar>
#include <numbers>

#include "desktop/windows.h"
#include "kit/text_format.h"

CalcState calc;

// Eight rows of five labels, each one recognised by CPress, drawn by the window in this order.
const wchar_t* const kCalcKeypad[kCalcRows][kCalcCols] = {
    // clang-format off
    {L"MC", L"MR", L"MS", L"M+", L"M-"},
    {L"pi", L"e", L"G", L"c", L"Msol"},
    {L"sin", L"cos", L"tan", L"log", L"ln"},
    {L"CE", L"C", L"<-", L"÷", L"sqrt"},
    {L"7", L"8", L"9", L"×", L"x²"},
    {L"4", L"5", L"6", L"-", L"1/x"},
    {L"1", L"2", L"3", L"+", L"%"},
    {L"0", L"±", L".", L"=", L"x^y"},
    // clang-format on
};

namespace {

constexpr double kTrigFlush = 1e-14;   // sin 180° comes out as 1.2e-16: show 0
constexpr double kTanPoleCos = 1e-12;  // cos below this: tan at an odd multiple of 90°

struct Constant {
    const wchar_t* key;
    double value;
};
constexpr Constant kConstants[] = {
    {L"pi", 3.141592653589793}, {L"e", 2.718281828459045}, {L"G", 6.6743e-11}, {L"c", 299792458}, {L"Msol", 1.98847e30},
};

struct Operation {
    const wchar_t* key;
    int32_t op;           // 0 for "="
    const wchar_t* sign;  // shown in the display while pending
};
constexpr Operation kOperations[] = {
    {L"+", '+', L"+"}, {L"-", '-', L"-"}, {L"×", '*', L"×"}, {L"÷", '/', L"÷"}, {L"x^y", '^', L"^"}, {L"=", 0, nullptr},
};

struct KeyChar {
    wchar_t ch;
    const wchar_t* key;
};
constexpr KeyChar kKeyChars[] = {
    {L'\b', L"<-"}, {L'\r', L"="}, {L'=', L"="}, {L'\x1b', L"C"}, {L'+', L"+"},
    {L'-', L"-"},   {L'*', L"×"},  {L'/', L"÷"}, {L'.', L"."},    {L',', L"."},
};
const wchar_t* const kDigitKeys[10] = {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"};

bool Is(const wchar_t* key, const wchar_t* label) { return std::wcscmp(key, label) == 0; }

// If wcstod parses nothing, end stays at s and the value is 0; a typed "12." parses as 12.
double DisplayValue() {
    if (calc.hasExact && calc.cd == calc.exactText) return calc.exact;
    const wchar_t* s = calc.cd.c_str();
    wchar_t* end = nullptr;
    double v = std::wcstod(s, &end);
    return end == s ? 0 : v;
}

void ForgetExact() { calc.hasExact = false; }

void ShowError() {
    calc.cd = L"Erreur";
    calc.cerr = true;
    ForgetExact();
}

// cfresh makes the next digit start a new number, while shownOperand lets a following operation
// still take this value as its right operand.
void ShowResult(double r) {
    CSet(r);
    calc.cfresh = true;
    calc.shownOperand = true;
}

double FlushTiny(double r) { return std::fabs(r) < kTrigFlush ? 0 : r; }

double Angle(double v) { return calc.cdeg ? v * std::numbers::pi / 180 : v; }

void PressDigit(wchar_t digit) {
    ForgetExact();
    // A lone "0" is replaced rather than extended, so 0 then 5 shows "5"; digits past
    // kCalcMaxTyped characters are dropped.
    if (calc.cfresh || calc.cd == L"0") {
        calc.cd.assign(1, digit);
    } else if (calc.cd.size() < kCalcMaxTyped) {
        calc.cd.push_back(digit);
    }
    calc.cfresh = false;
    calc.shownOperand = false;
}

void PressPoint() {
    ForgetExact();
    if (calc.cfresh) {
        calc.cd = L"0.";
        calc.cfresh = false;
        calc.shownOperand = false;
    } else if (calc.cd.find(L'.') == std::wstring::npos) {
        calc.cd.push_back(L'.');
    }
}

void PressBackspace() {
    // A result or a just-pressed operation cannot be edited; the key does nothing until typing
    // starts.
    if (calc.cfresh) return;
    ForgetExact();
    calc.cd.pop_back();
    // "-7" loses the 7 and would leave a bare sign, so it falls back to "0" like an emptied
    // display.
    if (calc.cd.empty() || calc.cd == L"-") calc.cd = L"0";
}

// Negating a shown result negates its full double too.
void PressSign() {
    if (calc.cd == L"0") return;
    const bool exactShown = calc.hasExact && calc.cd == calc.exactText;
    if (calc.cd[0] == L'-') {
        calc.cd.erase(0, 1);
    } else {
        calc.cd.insert(0, 1, L'-');
    }
    // The exact value is negated and tied to the new text only when it was on show; after an edit
    // the typed text counts alone.
    if (!exactShown) return;
    calc.exact = -calc.exact;
    calc.exactText = calc.cd;
}

// Applies the pending operation to (calc.cacc, v); false after an error that ends the key.
bool Combine(double& v) {
    double r = 0;
    switch (calc.cop) {
        case '+': r = calc.cacc + v; break;
        case '-': r = calc.cacc - v; break;
        case '*': r = calc.cacc * v; break;
        case '/':
            if (v == 0) {
                ShowError();
                calc.cop = 0;
                return false;
            }
            r = calc.cacc / v;
            break;
        case '^':
            r = std::pow(calc.cacc, v);
            if (!std::isfinite(r)) {
                ShowError();
                calc.cop = 0;
                return false;
            }
            break;
        default: return true;
    }
    v = r;
    CSet(r);
    return true;
}

void PressOperation(int32_t op) {
    double v = DisplayValue();
    // Two operators in a row do not combine: after "2 +" the display is fresh and nothing was
    // shown, so "-" only replaces the operation. With "2 + 3 ×", the typed 3 makes Combine give 5,
    // and × then waits on 5.
    bool operandWaiting = !calc.cfresh || calc.shownOperand;
    if (calc.cop != 0 && operandWaiting && !Combine(v)) return;
    calc.cop = op;
    calc.cfresh = true;
    calc.shownOperand = false;
    // After Combine, v holds the result, so it becomes the next left operand; "=" stores op 0 and
    // leaves the result here as well.
    calc.cacc = v;
}

// Functions of the display value; false when the key is not one of them.
bool PressFunction(const wchar_t* key) {
    double v = DisplayValue();
    if (Is(key, L"sqrt")) {
        // clang-format off
        if (v > 0) ShowResult(std::sqrt(v));
        else if (v == 0) ShowResult(0);
        else ShowError();
        // clang-format on
    } else if (Is(key, L"x²")) {
        ShowResult(v * v);
    } else if (Is(key, L"1/x")) {
        if (v == 0)
            ShowError();
        else
            ShowResult(1 / v);
    } else if (Is(key, L"%")) {
        ShowResult(v / 100);
    } else if (Is(key, L"sin")) {
        ShowResult(FlushTiny(std::sin(Angle(v))));
    } else if (Is(key, L"cos")) {
        ShowResult(FlushTiny(std::cos(Angle(v))));
    } else if (Is(key, L"tan")) {
        double a = Angle(v);
        // The pole is found from cos, not from the size of tan: at 90 degrees cos comes out near
        // 6e-17, under kTanPoleCos, giving Erreur.
        if (std::fabs(std::cos(a)) > kTanPoleCos)
            ShowResult(FlushTiny(std::tan(a)));
        else
            ShowError();
    } else if (Is(key, L"log") || Is(key, L"ln")) {
        if (v > 0)
            ShowResult(Is(key, L"log") ? std::log10(v) : std::log(v));
        else
            ShowError();
    } else if (Is(key, L"MR")) {
        ShowResult(calc.cmem);
    } else {
        // Constants are tried last; a label matching none reports false, so CPress goes on to the
        // memory keys.
        for (const Constant& c : kConstants) {
            if (Is(key, c.key)) {
                ShowResult(c.value);
                return true;
            }
        }
        return false;
    }
    return true;
}

// Memory keys that leave the display alone; false when the key is not one of them.
bool PressMemory(const wchar_t* key) {
    // clang-format off
    if (Is(key, L"MC")) calc.cmem = 0;
    else if (Is(key, L"MS")) calc.cmem = DisplayValue();
    else if (Is(key, L"M+")) calc.cmem += DisplayValue();
    else if (Is(key, L"M-")) calc.cmem -= DisplayValue();
    else return false;
    // clang-format on
    return true;
}

}  // namespace

void CSet(double v) {
    if (!std::isfinite(v)) {
        ShowError();
        return;
    }
    // exactText records the printed text, so any later edit of the display breaks the match
    // DisplayValue checks.
    calc.cd = FormatText(kCalcDisplayLen, L"%.12g", v);
    calc.exact = v;
    calc.exactText = calc.cd;
    calc.hasExact = true;
}

void CPress(const wchar_t* key) {
    if (Is(key, L"C")) {
        calc.cd = L"0";
        calc.cfresh = true;
        calc.cacc = 0;
        calc.cop = 0;
        calc.cerr = false;
        calc.shownOperand = false;
        ForgetExact();
        return;
    }
    // CE clears only the display: cacc and cop stay, so "2 + 5 CE 3 =" gives 5.
    if (Is(key, L"CE")) {
        calc.cd = L"0";
        calc.cfresh = true;
        calc.cerr = false;
        calc.shownOperand = false;
        ForgetExact();
        return;
    }
    if (calc.cerr) return;
    // A one-character label from 0 to 9 is a digit; "1/x" starts with a digit but is longer, so it
    // falls through.
    if (key[0] >= L'0' && key[0] <= L'9' && key[1] == L'\0') return PressDigit(key[0]);
    if (Is(key, L".")) return PressPoint();
    if (Is(key, L"<-")) return PressBackspace();
    if (Is(key, L"±")) return PressSign();
    for (const Operation& o : kOperations) {
        if (Is(key, o.key)) return PressOperation(o.op);
    }
    if (PressFunction(key)) return;
    PressMemory(key);
}

const wchar_t* CalcKeyName(wchar_t ch) {
    if (ch >= L'0' && ch <= L'9') return kDigitKeys[ch - L'0'];
    // Both ',' and '.' give the point key, and Escape clears everything.
    for (const KeyChar& k : kKeyChars) {
        if (k.ch == ch) return k.key;
    }
    return nullptr;
}

void CalcConsumeKeys() {
    for (wchar_t ch : calc.calcKeys) {
        if (const wchar_t* key = CalcKeyName(ch)) CPress(key);
    }
    // The queue is emptied even of characters with no key, so those are dropped rather than kept
    // for later frames.
    calc.calcKeys.clear();
}

bool CalcHasKeyboard() {
    const Win& w = windowTable.wins[kWinCalc];
    return windowTable.focusWin == kWinCalc && w.open && !w.minimized;
}

const wchar_t* CalcOpSign() {
    for (const Operation& o : kOperations) {
        if (o.op != 0 && o.op == calc.cop) return o.sign;
    }
    return nullptr;
}

const wchar_t* CalcAngleLabel() {
    return calc.cdeg ? L"Angles : degrés (cliquer pour radians)" : L"Angles : radians (cliquer pour degrés)";
}

void ResetCalc() { calc = CalcState{}; }
