#include "tools/calc_window.h"

#include "desktop/windows.h"
#include "kit/draw.h"
#include "kit/dump.h"
#include "kit/font.h"
#include "kit/widgets.h"
#include "tools/calc.h"

namespace {

constexpr uint32_t kErrorInk = Rgb(200, 0, 0);
constexpr uint32_t kMemoryInk = kHighlight;
constexpr uint32_t kOpInk = kShadow;

// Geometry, px from the window's outer rectangle.
constexpr int32_t kSide = 12;  // left margin, and the display's right margin
constexpr int32_t kDisplayTop = 31, kDisplayBottom = 67;
constexpr int32_t kDisplayPad = 7;   // text inset from the display's right and top
constexpr int32_t kSmallTextDy = 4;  // the smaller font sits this much lower
constexpr int32_t kMarkX = 6, kMemoryY = 3, kOpFromBottom = 15;
constexpr int32_t kKeysTop = 77, kKeyStepX = 52, kKeyStepY = 32, kKeyW = 48, kKeyH = 28;
constexpr int32_t kAngleTop = 333, kAngleBottom = 359, kAngleRight = 268;

// A long number falls back on the smaller fixed-pitch font rather than spilling out.
void Display(const Rect& r) {
    const Rect field{r.l + kSide, r.t + kDisplayTop, r.r - kSide, r.t + kDisplayBottom};
    Fill(field, kWhite);
    Bevel(field, 1);
    const bool fits = TextWidth(calc.cd, fonts.fL) <= field.W() - 2 * kDisplayPad;
    const Font* font = fits ? fonts.fL : fonts.fM;
    const int32_t y = field.t + kDisplayPad + (fits ? 0 : kSmallTextDy);
    T(field.r - kDisplayPad - TextWidth(calc.cd, font), y, calc.cd, calc.cerr ? kErrorInk : kBlack, font);
    if (calc.cmem != 0) T(field.l + kMarkX, field.t + kMemoryY, L"M", kMemoryInk, fonts.fB);
    if (const wchar_t* sign = CalcOpSign()) T(field.l + kMarkX, field.b - kOpFromBottom, sign, kOpInk, fonts.fB);
}

void Keypad(const Rect& r) {
    for (int row = 0; row < kCalcRows; ++row) {
        for (int k = 0; k < kCalcCols; ++k) {
            const int32_t x = r.l + kSide + kKeyStepX * k, y = r.t + kKeysTop + kKeyStepY * row;
            if (Button({x, y, x + kKeyW, y + kKeyH}, kCalcKeypad[row][k])) CPress(kCalcKeypad[row][k]);
        }
    }
}

void AngleButton(const Rect& r) {
    const Rect rc{r.l + kSide, r.t + kAngleTop, r.l + kAngleRight, r.t + kAngleBottom};
    if (Button(rc, CalcAngleLabel())) calc.cdeg = !calc.cdeg;
}

// --- state dump ---

// The display is digits, signs, a point, an exponent or "Erreur": one bare token.
std::string Narrow(const std::wstring& s) { return std::string(s.begin(), s.end()); }

}  // namespace

void DrawCalc(Win& w) {
    CalcConsumeKeys();
    Display(w.rect);
    Keypad(w.rect);
    AngleButton(w.rect);
}

void DumpCalc(DumpOut& o) {
    o.Key("calc").Word(Narrow(calc.cd)).Num(calc.cacc);
    if (calc.cop != 0)
        o.Word(std::string(1, char(calc.cop)));
    else
        o.Int(0);
    o.Num(calc.cmem).Flag(calc.cerr).Flag(calc.cfresh).Flag(calc.cdeg);
}
