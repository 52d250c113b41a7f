#include "kit/widgets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwchar>

#include "kit/draw.h"
#include "kit/font.h"
#include "kit/text_format.h"
#include "platform/number_chars.h"

Input in;
UiContext ui;

namespace {

// What BeginFrameInput saw, for the focus rule at the end of the frame.
struct FramePress {
    bool press = false;        // a left press arrived for this frame
    int32_t focusBefore = -1;  // the field focused when the frame began
    bool fieldTook = false;    // a text field took the press
};
FramePress framePress;

// Geometry of the widgets, in pixels from the widget's origin.
constexpr int32_t kBoxSize = 13;   // check box and radio ring
constexpr int32_t kLabelGap = 19;  // label x offset after a box or ring
constexpr int32_t kHitExtra = 20;  // hit width beyond the label's width
constexpr int32_t kHitH = 14;
constexpr int32_t kSliderTrackX = 108;     // track start from the slider's x
constexpr int32_t kSliderLabelRoom = 160;  // width taken by the label and the value
constexpr int32_t kSliderMinTrack = 30;
constexpr int32_t kSliderH = 20;
constexpr int32_t kThumbW = 11;
constexpr int32_t kThumbHalf = 5;
constexpr int32_t kSliderTextLen = 40;  // 39 characters and the zero
constexpr int32_t kTextCell = 13;       // the default font's cell, for vertical centring

int32_t FloorDiv(int32_t a, int32_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The press-capture rule: a press over the widget takes the mouse, and the
// widget acts on a release back inside its rectangle (plain test: a release
// ends the gesture wherever the hover state stands).
bool PressAndRelease(int32_t id, const Rect& hit) {
    if (in.lPress && Hover(hit)) ui.active = id;
    return ui.active == id && in.lRelease && hit.Contains(in.mx, in.my);
}

bool HeldInside(int32_t id, const Rect& hit) { return ui.active == id && in.lDown && hit.Contains(in.mx, in.my); }

// Where value sits on a slider's scale, 0..1; values outside (or not on) the scale show at an end.
double SliderPosition(double value, double minimum, double maximum, bool logarithmic) {
    double p = logarithmic ? (std::log(value) - std::log(minimum)) / (std::log(maximum) - std::log(minimum))
                           : (value - minimum) / (maximum - minimum);
    if (!(p >= 0.0)) p = 0.0;  // also catches NaN from an empty range or a non-positive log value
    return std::min(p, 1.0);
}

double SliderValue(double u, double minimum, double maximum, bool logarithmic) {
    if (!logarithmic) return minimum + u * (maximum - minimum);
    return std::exp(std::log(minimum) + u * (std::log(maximum) - std::log(minimum)));
}

bool AcceptsNumeric(wchar_t ch) {
    return (ch >= L'0' && ch <= L'9') || ch == L'+' || ch == L'-' || ch == L'.' || ch == L'e' || ch == L'E';
}

bool lastBoxReturned = false;  // Return was typed into the text box drawn last

// Applies this frame's typed characters to the buffer; returns whether the text changed.
bool TypeInto(wchar_t* buffer, int32_t capacity, bool numeric) {
    int32_t len = int32_t(std::wcslen(buffer));
    bool changed = false;
    for (wchar_t ch : in.chars) {
        if (ch == 8) {
            if (len > 0) buffer[--len] = 0, changed = true;
            continue;
        }
        if (ch == 13 || ch == 27) {
            lastBoxReturned = lastBoxReturned || ch == 13;
            ui.textFocus = -1;
            continue;
        }
        if (ch < 32 || len >= capacity - 1) continue;
        if (numeric) {
            if (ch == L',') ch = L'.';
            if (!AcceptsNumeric(ch)) continue;
        }
        buffer[len++] = ch;
        buffer[len] = 0;
        changed = true;
    }
    return changed;
}

// A complete, finite decimal number, read the same way whatever the C locale says.
bool ParseNumber(const wchar_t* text, double& out) {
    char narrow[kNumBoxLen];
    size_t n = 0;
    for (; text[n] && n < sizeof narrow - 1; ++n) {
        if (text[n] > 127) return false;
        narrow[n] = char(text[n]);
    }
    if (text[n]) return false;
    const char* first = narrow;
    const char* last = narrow + n;
    if (first < last && *first == '+' && first + 1 < last && first[1] != '-' && first[1] != '+') ++first;
    double v = 0;
    const auto [end, err] = ReadDouble(first, last, v);
    if (err != std::errc() || end != last || first == last || !std::isfinite(v)) return false;
    out = v;
    return true;
}

void FormatNumber(double value, wchar_t* buffer) { FormatInto(buffer, kNumBoxLen, L"%.6g", value); }

}  // namespace

int32_t TakeId() { return ui.base + ui.next++; }

bool Hover(const Rect& rc) {
    return ui.hover && rc.Contains(in.mx, in.my) && (!ui.clip || ui.clipRect.Contains(in.mx, in.my));
}

bool Button(const Rect& rc, std::wstring_view label, bool enabled, bool pressed) {
    const int32_t id = TakeId();
    const bool fired = enabled && PressAndRelease(id, rc);
    const bool sunken = pressed || HeldInside(id, rc);
    Fill(rc, kFace);
    Bevel(rc, sunken ? 2 : 0);
    if (enabled) {
        const int32_t shift = sunken ? 1 : 0;
        TC(rc, label, kBlack, nullptr, shift, shift);
    } else {
        TC(rc, label, kWhite, nullptr, 1, 1);  // embossed
        TC(rc, label, kShadow);
    }
    return fired;
}

bool Check(int32_t x, int32_t y, std::wstring_view label, bool& value) {
    const int32_t id = TakeId();
    const Rect hit{x, y, x + kHitExtra + TextWidth(label), y + kHitH};
    const bool toggled = PressAndRelease(id, hit);
    if (toggled) value = !value;
    Bevel({x, y, x + kBoxSize, y + kBoxSize}, 1);
    Fill({x + 2, y + 2, x + kBoxSize - 2, y + kBoxSize - 2}, HeldInside(id, hit) ? kFace : kWhite);
    if (value) DrawTick(x + 3, y + 3, kBlack);
    T(x + kLabelGap, y, label, kBlack);
    return toggled;
}

bool Radio(int32_t x, int32_t y, std::wstring_view label, int32_t& variable, int32_t value) {
    const int32_t id = TakeId();
    const Rect hit{x, y, x + kHitExtra + TextWidth(label), y + kHitH};
    const bool chosen = PressAndRelease(id, hit);
    if (chosen) variable = value;
    const Rect ring{x, y, x + kBoxSize, y + kBoxSize};
    Ellipse(ring, pShadow, Solid(kWhite));
    // Upper-left half dark, lower-right half light: the ring looks sunken.
    Arc(Inset(ring, 1, 1, 1, 1), x + 12, y + 1, x + 1, y + 12, pBlack);
    Arc(ring, x + 1, y + 12, x + 12, y + 1, pWhite);
    if (variable == value) Ellipse({x + 4, y + 4, x + 9, y + 9}, pBlack, Solid(kBlack));
    T(x + kLabelGap, y, label, kBlack);
    return chosen;
}

bool Slider(int32_t x, int32_t y, int32_t width, std::wstring_view label, double& value, double minimum, double maximum,
            bool logarithmic, const wchar_t* format, bool whole) {
    const int32_t id = TakeId();
    const int32_t a = x + kSliderTrackX, t = std::max(width - kSliderLabelRoom, kSliderMinTrack);
    const Rect hit{a, y, a + t, y + kSliderH};
    PressAndRelease(id, hit);
    // drag: the thumb's centre follows the mouse, from the press on
    bool changed = false;
    if (ui.active == id && (in.lDown || in.lRelease)) {
        const double u = std::clamp(double(in.mx - a - kThumbHalf) / double(t - kThumbW), 0.0, 1.0);
        double v = SliderValue(u, minimum, maximum, logarithmic);
        if (whole) v = std::floor(v);
        if (v != value) value = v, changed = true;
    }
    // draw
    const double p = SliderPosition(value, minimum, maximum, logarithmic);
    T(x, y + 3, label, kBlack);
    const Rect groove{a, y + 7, a + t, y + 13};
    Bevel(groove, 1);
    Fill({a + 2, y + 9, a + t - 2, y + 11}, kFace);
    const int32_t tx = a + int32_t(std::floor((t - kThumbW) * p));
    const Rect thumb{tx, y + 1, tx + kThumbW, y + kSliderH - 1};
    Fill(thumb, kFace);
    Bevel(thumb, 0);
    const std::wstring text = FormatText(kSliderTextLen, format ? format : L"%g", value);
    T(x + width - TextWidth(text), y + 3, text, kBlack);
    return changed;
}

bool Swatch(const Rect& rc, uint32_t colour, bool selected, const wchar_t* label) {
    const int32_t id = TakeId();
    const bool clicked = PressAndRelease(id, rc);
    Fill(rc, colour);
    Bevel(rc, 1);
    if (label) TC(rc, label, kBlack);
    if (selected) {
        const auto [l, t, r, b] = rc;
        Fill({l + 3, t + 3, r - 3, t + 4}, kWhite);
        Fill({l + 3, b - 4, r - 3, b - 3}, kWhite);
        Fill({l + 3, t + 3, l + 4, b - 3}, kWhite);
        Fill({r - 4, t + 3, r - 3, b - 3}, kWhite);
    }
    return clicked;
}

bool TextBox(const Rect& rc, wchar_t* buffer, int32_t capacity, bool numeric) {
    const int32_t id = TakeId();
    lastBoxReturned = false;
    if (!buffer || capacity < 1) return false;
    // focus: a press inside takes it, any press elsewhere gives it up
    if (in.lPress) {
        if (Hover(rc)) {
            ui.textFocus = id;
            framePress.fieldTook = true;
        } else if (ui.textFocus == id)
            ui.textFocus = -1;
    }
    const bool focused = ui.textFocus == id;
    const bool changed = focused && TypeInto(buffer, capacity, numeric);
    // draw; the text is cut at the field's inner edge, and never outside the window or scroll area
    Fill(rc, kWhite);
    Bevel(rc, 1);
    const Rect outer = drawing.clip;
    const Rect inner = Inset(rc, 2, 2, 2, 2);
    SetClip(Intersect(inner, outer));
    T(rc.l + 4, rc.t + FloorDiv(rc.H() - kTextCell, 2), buffer, kBlack);
    if (focused && (ui.nowMs / kCaretBlinkMs) % 2 == 0) {
        const int32_t w = TextWidth(buffer);
        Fill({rc.l + 4 + w, rc.t + 4, rc.l + 5 + w, rc.b - 4}, kBlack);
    }
    SetClip(outer);
    return changed;
}

bool TextBoxReturned() { return lastBoxReturned; }

bool NumBox(const Rect& rc, double& value, wchar_t* buffer) {
    // While focused the buffer is the user's: reformatting would fight the typing.
    if (ui.textFocus != ui.base + ui.next) FormatNumber(value, buffer);
    if (!TextBox(rc, buffer, kNumBoxLen, true)) return false;
    return ParseNumber(buffer, value);
}

void BeginFrameInput() { framePress = {in.lPress, ui.textFocus, false}; }

void EndFrameInput() {
    // The press may have been consumed before the field saw it (a title bar, the
    // taskbar, a menu) or the field may not be drawn at all: it still lands outside.
    if (framePress.press && !framePress.fieldTook && ui.textFocus == framePress.focusBefore) ui.textFocus = -1;
    framePress = {};
    in.wheel = 0;
    in.rPress = in.dblClick = in.lPress = in.lRelease = false;
    in.chars.clear();
    if (!in.lDown) ui.active = -1;
}

void ResetWidgets() {
    in = Input{};
    ui = UiContext{};
    framePress = {};
    lastBoxReturned = false;
}
