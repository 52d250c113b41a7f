#include "tools/calc.h"

#include <cmath>
#include <cwchar>
#include <numbers>

#include "desktop/windows.h"
#include "kit/text_format.h"

std::wstring cd = L"0";
double cacc = 0;
int32_t cop = 0;
double cmem = 0;
bool cerr = false;
bool cfresh = true;
bool cdeg = true;
std::wstring calcKeys;

const wchar_t* const kb[kCalcRows][kCalcCols] = {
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

// A function or constant has put a number on the display that no operation
// has taken yet: "2", "+", "pi", "=" must add π to 2, although the next digit
// still starts a new number.
bool cShownOperand = false;

// The full double behind a shown result: the display keeps 12 digits, but "1 ÷ 3 = × 3 ="
// must give 1 and "π ÷ 2 = tan" must meet the pole. It stands for the display while the
// display still holds the text it was shown as; any edit lets the typed text count.
double cExact = 0;
bool cHasExact = false;
std::wstring cExactText;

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

double DisplayValue() {
    if (cHasExact && cd == cExactText) return cExact;
    const wchar_t* s = cd.c_str();
    wchar_t* end = nullptr;
    double v = std::wcstod(s, &end);
    return end == s ? 0 : v;
}

void ForgetExact() { cHasExact = false; }

void ShowError() {
    cd = L"Erreur";
    cerr = true;
    ForgetExact();
}

void ShowResult(double r) {
    CSet(r);
    cfresh = true;
    cShownOperand = true;
}

double FlushTiny(double r) { return std::fabs(r) < kTrigFlush ? 0 : r; }

double Angle(double v) { return cdeg ? v * std::numbers::pi / 180 : v; }

void PressDigit(wchar_t digit) {
    ForgetExact();
    if (cfresh || cd == L"0") {
        cd.assign(1, digit);
    } else if (cd.size() < kCalcMaxTyped) {
        cd.push_back(digit);
    }
    cfresh = false;
    cShownOperand = false;
}

void PressPoint() {
    ForgetExact();
    if (cfresh) {
        cd = L"0.";
        cfresh = false;
        cShownOperand = false;
    } else if (cd.find(L'.') == std::wstring::npos) {
        cd.push_back(L'.');
    }
}

void PressBackspace() {
    if (cfresh) return;
    ForgetExact();
    cd.pop_back();
    if (cd.empty() || cd == L"-") cd = L"0";
}

// Negating a shown result negates its full double too.
void PressSign() {
    if (cd == L"0") return;
    const bool exactShown = cHasExact && cd == cExactText;
    if (cd[0] == L'-') {
        cd.erase(0, 1);
    } else {
        cd.insert(0, 1, L'-');
    }
    if (!exactShown) return;
    cExact = -cExact;
    cExactText = cd;
}

// Applies the pending operation to (cacc, v); false after an error that ends the key.
bool Combine(double& v) {
    double r = 0;
    switch (cop) {
        case '+': r = cacc + v; break;
        case '-': r = cacc - v; break;
        case '*': r = cacc * v; break;
        case '/':
            if (v == 0) {
                ShowError();
                cop = 0;
                return false;
            }
            r = cacc / v;
            break;
        case '^':
            r = std::pow(cacc, v);
            if (!std::isfinite(r)) {
                ShowError();
                cop = 0;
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
    bool operandWaiting = !cfresh || cShownOperand;
    if (cop != 0 && operandWaiting && !Combine(v)) return;
    cop = op;
    cfresh = true;
    cShownOperand = false;
    cacc = v;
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
        ShowResult(cmem);
    } else {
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
    if (Is(key, L"MC")) cmem = 0;
    else if (Is(key, L"MS")) cmem = DisplayValue();
    else if (Is(key, L"M+")) cmem += DisplayValue();
    else if (Is(key, L"M-")) cmem -= DisplayValue();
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
    cd = FormatText(kCalcDisplayLen, L"%.12g", v);
    cExact = v;
    cExactText = cd;
    cHasExact = true;
}

void CPress(const wchar_t* key) {
    if (Is(key, L"C")) {
        cd = L"0";
        cfresh = true;
        cacc = 0;
        cop = 0;
        cerr = false;
        cShownOperand = false;
        ForgetExact();
        return;
    }
    if (Is(key, L"CE")) {
        cd = L"0";
        cfresh = true;
        cerr = false;
        cShownOperand = false;
        ForgetExact();
        return;
    }
    if (cerr) return;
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
    for (const KeyChar& k : kKeyChars) {
        if (k.ch == ch) return k.key;
    }
    return nullptr;
}

void CalcConsumeKeys() {
    for (wchar_t ch : calcKeys) {
        if (const wchar_t* key = CalcKeyName(ch)) CPress(key);
    }
    calcKeys.clear();
}

bool CalcHasKeyboard() {
    const Win& w = windowTable.wins[kWinCalc];
    return windowTable.focusWin == kWinCalc && w.open && !w.minimized;
}

const wchar_t* CalcOpSign() {
    for (const Operation& o : kOperations) {
        if (o.op != 0 && o.op == cop) return o.sign;
    }
    return nullptr;
}

const wchar_t* CalcAngleLabel() {
    return cdeg ? L"Angles : degrés (cliquer pour radians)" : L"Angles : radians (cliquer pour degrés)";
}

void ResetCalc() {
    cd = L"0";
    cacc = 0;
    cop = 0;
    cmem = 0;
    cerr = false;
    cfresh = true;
    cdeg = true;
    calcKeys.clear();
    cShownOperand = false;
    cHasExact = false;
    cExactText.clear();
}
