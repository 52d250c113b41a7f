/*
 * Paints a desktop window's frame in a fixed order: face fill and bevel, the title gradient, the
 * clipped title text, then the close, maximise and minimise buttons. The maximise button is drawn
 * only when the window can maximise. All frame geometry comes from the window manager's rect
 * helpers (TitleBarRect, CloseBtnRect, MaxBtnRect, MinBtnRect). TitleBandColour holds the gradient
 * arithmetic and is exported on its own. DrawSizeGrip is a separate call for the corner of a
 * resizable window.
 */
#include "desktop/chrome.h"

#include <algorithm>

#include "desktop/wm.h"
#include "kit/draw.h"
#include "kit/font.h"

namespace {

constexpr uint32_t kActiveStart = Rgb(0, 0, 128), kActiveEnd = Rgb(16, 132, 208);
constexpr uint32_t kInactiveStart = Rgb(128, 128, 128), kInactiveEnd = Rgb(181, 181, 181);
constexpr int32_t kBandW = 2;

// Black fills drawn on the maximise button, relative to its top-left corner.
constexpr Rect kMaxGlyph[] = {{3, 2, 12, 4}, {3, 4, 4, 10}, {11, 4, 12, 10}, {3, 9, 12, 10}};
constexpr Rect kRestoreGlyph[] = {{5, 2, 12, 4}, {11, 4, 12, 8}, {3, 5, 10, 7},
                                  {3, 7, 4, 10}, {9, 7, 10, 10}, {3, 9, 10, 10}};

int32_t Channel(uint32_t colour, int shift) { return int32_t((colour >> shift) & 0xFF); }

void DrawTitleGradient(const Rect& r, bool active) {
    const Rect bar = TitleBarRect(r);
    if (bar.Empty()) return;
    const uint32_t start = active ? kActiveStart : kInactiveStart;
    const uint32_t end = active ? kActiveEnd : kInactiveEnd;
    // The gradient runs over the window width less 9, at least 1 so TitleBandColour never divides
    // by zero. For a 209 px window n = 200, so the band at offset 100 is halfway between start and
    // end.
    const int32_t n = std::max(r.W() - 9, 1);
    for (int32_t x = bar.l; x < bar.r; x += kBandW)
        Fill({x, bar.t, std::min(x + kBandW, bar.r), bar.b}, TitleBandColour(start, end, x - bar.l, n));
}

void DrawTitleText(const Win& w, bool active) {
    const Rect& r = w.rect;
    // The clip keeps the title clear of the buttons: 60 px are kept on the right when there is a
    // maximise button, 42 px without one.
    SetClip({r.l + 4, r.t + 4, r.r - (w.canMax ? 60 : 42), r.t + 22});
    T(r.l + 8, r.t + 6, w.title, active ? kWhite : kInactiveTitle, fonts.fB);
    ClearClip();
}

void DrawButtonFace(const Rect& b) {
    Fill(b, kFace);
    Bevel(b, 0);
}

void DrawCloseButton(const Rect& c) {
    DrawButtonFace(c);
    // Two passes one pixel apart (x0 = l+4 and l+5) draw each diagonal twice, giving a cross two
    // pixels thick.
    for (int32_t x0 = c.l + 4; x0 <= c.l + 5; ++x0) {
        Line(x0, c.t + 3, x0 + 6, c.t + 9, pBlack);
        Line(x0 + 6, c.t + 3, x0, c.t + 9, pBlack);
    }
}

template <size_t N>
void DrawGlyph(const Rect& b, const Rect (&glyph)[N]) {
    // Glyph rectangles are offsets, moved by the button's top-left corner.
    for (const Rect& g : glyph) Fill({b.l + g.l, b.t + g.t, b.l + g.r, b.t + g.b}, kBlack);
}

void DrawMaxButton(const Rect& x, bool maximized) {
    DrawButtonFace(x);
    if (maximized)
        DrawGlyph(x, kRestoreGlyph);
    else
        DrawGlyph(x, kMaxGlyph);
}

void DrawMinButton(const Rect& m) {
    DrawButtonFace(m);
    Fill({m.l + 4, m.t + 9, m.l + 10, m.t + 11}, kBlack);
}

}  // namespace

uint32_t TitleBandColour(uint32_t start, uint32_t end, int32_t offset, int32_t n) {
    auto mix = [&](int shift) {
        const int32_t a = Channel(start, shift), b = Channel(end, shift);
        // Each channel is a + (b − a)·offset / n, truncated by integer division. Blue from 128 to
        // 208 at offset 100 of 200 gives 128 + 80·100/200 = 168. Shifts 0, 8 and 16 leave the top
        // byte zero.
        return uint32_t(a + (b - a) * offset / n) << shift;
    };
    return mix(0) | mix(8) | mix(16);
}

void DrawChrome(const Win& w, bool active) {
    const Rect& r = w.rect;
    Fill(r, kFace);
    Bevel(r, 0);
    DrawTitleGradient(r, active);
    DrawTitleText(w, active);
    DrawCloseButton(CloseBtnRect(r));
    if (w.canMax) DrawMaxButton(MaxBtnRect(r), w.maximized);
    DrawMinButton(MinBtnRect(w));
}

void DrawSizeGrip(const Rect& r) {
    constexpr Pen kGripDark{0x808080, 1, false};
    for (int32_t k = 4; k <= 12; k += 4) {
        // Three ridges at k = 4, 8 and 12, each a dark diagonal with a white one a pixel to its
        // right.
        Line(r.r - 2 - k, r.b - 3, r.r - 2, r.b - 3 - k, kGripDark);
        Line(r.r - 1 - k, r.b - 3, r.r - 1, r.b - 3 - k, pWhite);
    }
}
