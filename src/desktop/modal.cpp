#include "desktop/modal.h"

#include <algorithm>
#include <utility>

#include "kit/draw.h"
#include "kit/font.h"
#include "kit/surface.h"
#include "kit/widgets.h"
#include "platform/platform.h"

Modal modal;

namespace {

Modal waiting;  // the box behind the quit question; open only while one waits

bool IsQuestion(const Modal& m) { return m.open && m.kind != 0; }

constexpr int32_t kBaseH = 98, kLineH = 15;  // height = 98 + 15 per line
constexpr int32_t kTaskbarH = 28;            // the box centres on the desktop above the taskbar
constexpr int32_t kMinRoom = 21, kTopWhenCramped = 10;
constexpr int32_t kButtonW = 80;
constexpr int32_t kTextX = 60, kTextY = 34;
constexpr int32_t kTextMarginR = 20;  // room kept right of the longest line when the box widens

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
    T(box.l + 8, box.t + 6, modal.title, kWhite, fB);
}

void DrawIcon(const Rect& box) {
    const Rect disc{box.l + 16, box.t + 38, box.l + 46, box.t + 68};
    Ellipse(disc, pBlack, Solid(kBlack));
    TC(disc, modal.kind == 0 ? L"i" : L"?", kWhite, fB);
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
    const int32_t shownL = std::max(box.l, 0), shownR = std::min(box.r, W);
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
    if (modal.kind == 0) {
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

void AnswerModal(bool accept) {
    if (!modal.open) return;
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
    const int32_t h = kBaseH + kLineH * LineCount(modal.text);
    const int32_t w = BoxWidth();
    // A box wider than the desktop keeps its left edge, where its lines start, on screen.
    const int32_t x = std::max(0, (W - w) / 2);
    const int32_t room = H - kTaskbarH - h;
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
    modal = Modal{};
    waiting = Modal{};
}
