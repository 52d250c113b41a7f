/*
 * Provides a vertical scroll bar at the right edge of an area. ScrollBegin applies the wheel,
 * clamps pos against last frame's content height and clips drawing to the view. ScrollEnd, called
 * after the content is drawn, measures that content. Only when the content overflows does
 * ScrollEnd lay out the bar, handle presses and drags, clamp pos again and draw. ui.active carries
 * the pressed arrow or thumb across frames through the three ids ScrollEnd takes.
 */
#include "kit/scroll.h"

#include <algorithm>

#include "kit/draw.h"
#include "kit/widgets.h"

namespace {

constexpr int32_t kPageNum = 9, kPageDen = 10;  // a page click moves 9/10 of the view

struct Bar {
    Rect up, down, track, thumb;
    int32_t len = 0, thumbLen = 0, travel = 0, maxPos = 0;
};

// Called only when content exceeds h, so content and maxPos are positive. The thumb is
// proportional to view over content: for h = 200 and content = 800, len = 168, thumbLen = 42,
// travel = 126 and maxPos = 600.
Bar Layout(const Rect& area, const Scroll& s) {
    const int32_t h = area.H(), x0 = area.r - kScrollBarW;
    Bar bar;
    bar.up = {x0, area.t, area.r, area.t + kScrollBarW};
    bar.down = {x0, area.b - kScrollBarW, area.r, area.b};
    bar.track = {x0, area.t + kScrollBarW, area.r, area.b - kScrollBarW};
    bar.len = h - 2 * kScrollBarW;
    bar.thumbLen = std::max(int32_t(int64_t(h) * bar.len / s.content), kScrollMinThumb);
    bar.travel = bar.len - bar.thumbLen;
    bar.maxPos = s.content - h;
    return bar;
}

void PlaceThumb(Bar& bar, const Rect& area, const Scroll& s) {
    // Maps pos linearly onto the travel: pos 300 of 600 puts the thumb 300 * 126 / 600 = 63 px
    // below the track top.
    const int32_t ty = area.t + kScrollBarW + int32_t(int64_t(s.pos) * bar.travel / bar.maxPos);
    bar.thumb = {area.r - kScrollBarW, ty, area.r, ty + bar.thumbLen};
}

// Presses start an arrow, a thumb drag or a page jump; held parts keep
// working while the button is down, even when the mouse has left the window.
void RunInput(const Bar& bar, const Rect& area, Scroll& s, int32_t idUp, int32_t idDown, int32_t idThumb) {
    const int32_t page = kPageNum * area.H() / kPageDen;
    if (ui.hover && in.lPress) {
        if (Hover(bar.up)) {
            ui.active = idUp;
        } else if (Hover(bar.down)) {
            ui.active = idDown;
        } else if (Hover(bar.thumb)) {
            ui.active = idThumb;
            s.grab = in.my - bar.thumb.t;
        } else if (Hover(bar.track)) {
            // Jumps one page toward the click, 9/10 of the height, so 180 px for h = 200.
            s.pos += bar.thumb.t > in.my ? -page : page;
        }
    }
    if (in.lDown && ui.active == idUp) s.pos -= kScrollArrowStep;
    if (in.lDown && ui.active == idDown) s.pos += kScrollArrowStep;
    if (in.lDown && ui.active == idThumb) {
        // Turns the thumb top's offset along the track back into pos: 63 * 600 / 126 = 300. The
        // max guards travel 0, which happens when the minimum thumb fills the track.
        const int64_t along = in.my - s.grab - (area.t + kScrollBarW);
        s.pos = int32_t(along * bar.maxPos / std::max(bar.travel, 1));
    }
}

void DrawBar(const Bar& bar, const Rect& area, int32_t idUp, int32_t idDown) {
    Fill({area.r - kScrollBarW, area.t, area.r, area.b}, kTrack);
    Fill(bar.up, kFace);
    Bevel(bar.up, ui.active == idUp && in.lDown ? 2 : 0);
    DrawArrow(bar.up, true);
    Fill(bar.down, kFace);
    Bevel(bar.down, ui.active == idDown && in.lDown ? 2 : 0);
    DrawArrow(bar.down, false);
    Fill(bar.thumb, kFace);
    Bevel(bar.thumb, 0);  // the thumb never looks pressed
}

}  // namespace

Rect ScrollBegin(const Rect& area, Scroll& s) {
    const int32_t h = area.H();
    Rect view = area;
    if (s.content > h) view.r = area.r - kScrollBarW;
    // wheel: only the area under the mouse, and only where an outer scroll area shows it
    if (ui.hover && in.wheel != 0 && area.Contains(in.mx, in.my) && (!ui.clip || ui.clipRect.Contains(in.mx, in.my))) {
        s.pos -= in.wheel / kScrollWheelDiv;
        in.wheel = 0;
    }
    s.pos = std::clamp(s.pos, 0, std::max(0, s.content - h));
    ui.clip = true;
    ui.clipRect = view;
    ApplyUiClip();
    return view;
}

void ScrollEnd(const Rect& area, Scroll& s, int32_t endY) {
    ui.clip = false;
    ApplyUiClip();
    const int32_t h = area.H();
    // Content height is endY less the content's unscrolled top: with area.t = 100, pos = 50 and
    // endY = 700, content is 650.
    s.content = endY - (area.t - s.pos);
    // The content fits, so there is no bar, no ids are taken and the view returns to the top.
    if (h >= s.content) {
        s.pos = 0;
        return;
    }
    const int32_t idUp = TakeId(), idDown = TakeId(), idThumb = TakeId();
    Bar bar = Layout(area, s);
    PlaceThumb(bar, area, s);
    RunInput(bar, area, s, idUp, idDown, idThumb);
    // Clamps after the input, then places the thumb again so the drawn thumb matches the clamped
    // pos.
    s.pos = std::clamp(s.pos, 0, bar.maxPos);
    PlaceThumb(bar, area, s);
    DrawBar(bar, area, idUp, idDown);
}
