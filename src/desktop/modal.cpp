#include "desktop/modal.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "kit/draw.h"
#include "kit/font.h"
#include "kit/surface.h"
#include "kit/text_format.h"
#include "kit/widgets.h"
#include "platform/number_chars.h"
#include "platform/platform.h"

Modal modal;

namespace {

Modal waiting;  // the box behind the quit question; open only while one waits

bool IsQuestion(const Modal& m) { return m.open && m.kind == kModalQuestion; }

constexpr int32_t kBaseH = 98, kLineH = 15;  // height = 98 + 15 per line
constexpr int32_t kTaskbarH = 28;            // the box centres on the desktop above the taskbar
constexpr int32_t kMinRoom = 21, kTopWhenCramped = 10;
constexpr int32_t kButtonW = 80;
constexpr int32_t kTextX = 60, kTextY = 34;
constexpr int32_t kTextMarginR = 20;  // room kept right of the longest line when the box widens
constexpr int32_t kFieldRowH = 28, kFieldW = 120, kFieldH = 20;

std::wstring modalBaseText;  // a number box's text before any refusal was added to it

int32_t FieldRowHeight() { return modal.kind == kModalNumber ? kFieldRowH : 0; }

// The field's text as a number, whatever the C locale says.
bool ReadField(double& value) {
    std::string narrow;
    for (const wchar_t* c = modal.field; *c; ++c) {
        if (*c > 127) return false;
        narrow += *c == L',' ? '.' : char(*c);
    }
    if (narrow.empty()) return false;
    const auto [end, err] = ReadDouble(narrow.data(), narrow.data() + narrow.size(), value);
    return err == std::errc() && end == narrow.data() + narrow.size() && std::isfinite(value);
}

std::wstring RangeText() {
    wchar_t low[kNumBoxLen], high[kNumBoxLen];
    FormatInto(low, kNumBoxLen, L"%g", modal.low);
    FormatInto(high, kNumBoxLen, L"%g", modal.high);
    std::wstring text = std::wstring(L"Valeur refusée : un nombre de ") + low + L" à " + high + L" est attendu.";
    for (wchar_t& c : text)
        if (c == L'.') c = L',';
    return text;
}

// Accepting a number box: an accepted number closes it and goes to its receiver.
bool AcceptNumber() {
    double value = 0;
    if (!ReadField(value) || value < modal.low || value > modal.high) {
        modal.text = modalBaseText + L"\n" + RangeText();
        ui.textFocus = kModalIdBase;
        return false;
    }
    void (*receiver)(double) = modal.onNumber;
    modal.open = false;
    if (receiver) receiver(value);
    return true;
}

int32_t LineCount(const std::wstring& text) { return 1 + int32_t(std::count(text.begin(), text.end(), L'\n')); }

int32_t LongestLineWidth(std::wstring_view rest) {
    int32_t widest = 0;
    for (;;) {
        const size_t cut = rest.find(L'\n');
        widest = std::max(widest, TextWidth(rest.substr(0, cut)));
        if (cut == std::wstring_view::npos) return widest;
        rest.remove_prefix(cut + 1);
    }
}

// A line wider than the standard box would run out of it (the shortcut summary
// does), so the box grows to hold it; ordinary messages keep the standard width.
int32_t BoxWidth() { return std::max(kModalW, kTextX + LongestLineWidth(modal.text) + kTextMarginR); }

// Dark blue fading to light blue, in 2 px bands across the title bar.
void DrawTitleBar(const Rect& box) {
    const int32_t span = box.W() - 8;
    for (int32_t dx = 0; dx < span; dx += 2) {
        const double t = double(dx) / span;
        const int32_t x = box.l + 4 + dx;
        Fill({x, box.t + 4, std::min(x + 2, box.r - 4), box.t + 22}, Rgb(0, int(132 * t), int(128 + 80 * t)));
    }
    T(box.l + 8, box.t + 6, modal.title, kWhite, fonts.fB);
}

void DrawIcon(const Rect& box) {
    const Rect disc{box.l + 16, box.t + 38, box.l + 46, box.t + 68};
    Ellipse(disc, pBlack, Solid(kBlack));
    TC(disc, modal.kind == kModalQuestion ? L"?" : L"i", kWhite, fonts.fB);
}

void DrawText(const Rect& box) {
    std::wstring_view rest = modal.text;
    for (int32_t n = 0;; ++n) {
        const size_t cut = rest.find(L'\n');
        T(box.l + kTextX, box.t + kTextY + kLineH * n, rest.substr(0, cut), kBlack);
        if (cut == std::wstring_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
}

// dx is measured from the left of a standard-width box centred on the part of
// the box the desktop shows: a wider box keeps its buttons centred, and a box
// wider than the desktop keeps them in reach.
Rect ButtonAt(const Rect& box, int32_t dx) {
    const int32_t shownL = std::max(box.l, 0), shownR = std::min(box.r, surface.W);
    const int32_t left = (shownL + shownR - kModalW) / 2 + dx;
    return {left, box.b - 34, left + kButtonW, box.b - 10};
}

// The box owns the widget context while it is drawn, so it takes the mouse
// whatever lies underneath.
void RunButtons(const Rect& box) {
    ui.hover = true;
    ui.next = 0;
    ui.base = kModalIdBase;
    ui.clip = false;
    if (modal.kind == kModalNumber) {
        const int32_t y = box.b - 34 - kFieldRowH;
        if (modal.fresh && !in.chars.empty()) {
            if (in.chars.front() >= 32) modal.field[0] = 0;
            modal.fresh = false;
        }
        TextBox({box.l + kTextX, y, box.l + kTextX + kFieldW, y + kFieldH}, modal.field, kNumBoxLen, true);
        if (TextBoxReturned()) AnswerModal(true);
        if (!modal.open || modal.kind != kModalNumber) return;
        if (Button(ButtonAt(box, 134), L"OK")) AnswerModal(true);
        if (Button(ButtonAt(box, 226), L"Annuler")) AnswerModal(false);
        return;
    }
    if (modal.kind == kModalInfo) {
        if (Button(ButtonAt(box, 180), L"OK")) AnswerModal(true);
        return;
    }
    if (Button(ButtonAt(box, 134), L"Oui")) AnswerModal(true);
    if (Button(ButtonAt(box, 226), L"Non")) AnswerModal(false);
}

}  // namespace

void ShowMsg(std::wstring_view title, std::wstring_view text, int32_t kind) {
    const Modal shown{true, std::wstring(title), std::wstring(text), kind};
    if (IsQuestion(modal) && !IsQuestion(shown)) {
        waiting = shown;
        return;
    }
    if (modal.open && !IsQuestion(modal) && IsQuestion(shown)) waiting = modal;
    modal = shown;
}

void AskNumber(std::wstring_view title, std::wstring_view text, double value, double low, double high,
               void (*onNumber)(double)) {
    if (IsQuestion(modal)) return;
    modal = Modal{true, std::wstring(title), std::wstring(text), kModalNumber};
    modalBaseText = modal.text;
    FormatInto(modal.field, kNumBoxLen, L"%.12g", value);
    for (wchar_t* c = modal.field; *c; ++c)
        if (*c == L',') *c = L'.';
    modal.low = low;
    modal.high = high;
    modal.onNumber = onNumber;
    modal.fresh = true;
    ui.textFocus = kModalIdBase;  // the field is the box's first widget
}

bool ModalTakesTyping() { return modal.open && modal.kind == kModalNumber; }

void AnswerModal(bool accept) {
    if (!modal.open) return;
    if (modal.kind == kModalNumber) {
        if (ui.textFocus == kModalIdBase) ui.textFocus = -1;
        if (!accept)
            modal.open = false;
        else if (!AcceptNumber())
            return;
        if (!modal.open && waiting.open) modal = std::exchange(waiting, Modal{});
        return;
    }
    const bool quit = accept && IsQuestion(modal);
    modal.open = false;
    if (quit) {
        waiting = Modal{};
        Plat().RequestQuit();
        return;
    }
    if (waiting.open) modal = std::exchange(waiting, Modal{});
}

Rect ModalRect() {
    const int32_t h = kBaseH + kLineH * LineCount(modal.text) + FieldRowHeight();
    const int32_t w = BoxWidth();
    // A box wider than the desktop keeps its left edge, where its lines start, on screen.
    const int32_t x = std::max(0, (surface.W - w) / 2);
    const int32_t room = surface.H - kTaskbarH - h;
    const int32_t y = room > kMinRoom ? room / 2 : kTopWhenCramped;
    return {x, y, x + w, y + h};
}

void DrawModal() {
    if (!modal.open) return;
    ClearClip();
    const Rect box = ModalRect();
    Fill(box, kFace);
    Bevel(box, 0);
    DrawTitleBar(box);
    DrawIcon(box);
    DrawText(box);
    RunButtons(box);
}

void ResetModal() {
    modalBaseText.clear();
    modal = Modal{};
    waiting = Modal{};
}
