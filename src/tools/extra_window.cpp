#include "tools/extra_window.h"

#include "desktop/windows.h"
#include "desktop/wm.h"
#include "kit/draw.h"
#include "kit/dump.h"
#include "kit/font.h"
#include "kit/scroll.h"
#include "kit/widgets.h"
#include "session/state.h"
#include "tools/catalog.h"

namespace {

constexpr uint32_t kNavy = kHighlight;
constexpr uint32_t kGrey = kShadow;
constexpr uint32_t kRowHover = Rgb(205, 222, 255);
constexpr uint32_t kSeparator = Rgb(215, 215, 215);

// Geometry, px from the window's outer rectangle.
constexpr int32_t kSideX = 12;  // the category column
constexpr int32_t kHeadingY = 31;
constexpr int32_t kCatTop = 51, kCatH = 28, kCatStep = 32, kCatW = 142;
constexpr int32_t kHintTop = 219, kHintStep = 14;
constexpr int32_t kListX = 162, kListTop = 31, kListRightPad = 12, kListBottomPad = 46;
constexpr int32_t kFrameInset = 2;  // the sunken frame's width
constexpr int32_t kFooterFromB[2] = {40, 26};

// A catalogue row, px from its top-left corner.
constexpr int32_t kObjRowH = 46;
constexpr int32_t kTextX = 6, kNameY = 3, kKindGap = 8, kKindY = 4, kRealY = 17, kGameY = 30;

void Categories(const Rect& r) {
    T(r.l + kSideX, r.t + kHeadingY, L"Catégories", kBlack, fonts.fB);
    for (int i = 0; i < kCatCount; ++i) {
        const int32_t t = r.t + kCatTop + kCatStep * i;
        if (Button({r.l + kSideX, t, r.l + kSideX + kCatW, t + kCatH}, catNames[i], true, catalog.exCat == i)) {
            catalog.exCat = i;
            catalog.exScroll.pos = 0;
        }
    }
    for (int k = 0; k < kCatHintCount; ++k) T(r.l + kSideX, r.t + kHintTop + kHintStep * k, catHints[k], kNavy);
}

// Draws one entry; returns whether a press picked it.
bool ObjRow(const Obj& o, const Rect& row) {
    const bool hot = Hover(row);
    if (hot) Fill(row, kRowHover);
    const int32_t x = row.l + kTextX;
    T(x, row.t + kNameY, o.name, kBlack, fonts.fB);
    T(x + TextWidth(o.name, fonts.fB) + kKindGap, row.t + kKindY, o.kind, kGrey);
    T(x, row.t + kRealY, ObjRealLine(o), kBlack);
    T(x, row.t + kGameY, ObjGameLine(o), kNavy);
    Fill({row.l, row.b - 1, row.r, row.b}, kSeparator);
    return hot && in.lPress;
}

// The entries of the current category, in table order; returns the one picked, or -1.
int List(const Rect& r) {
    const Rect panel{r.l + kListX, r.t + kListTop, r.r - kListRightPad, r.b - kListBottomPad};
    Fill(panel, kWhite);
    Bevel(panel, 1);
    const Rect area = Inset(panel, kFrameInset, kFrameInset, kFrameInset, kFrameInset);
    const Rect view = ScrollBegin(area, catalog.exScroll);
    const int32_t top = view.t - catalog.exScroll.pos;
    int picked = -1;
    int32_t n = 0;
    for (int i = 0; i < kObjCount; ++i) {
        if (objs[i].cat != catalog.exCat) continue;
        const Rect row{view.l, top + kObjRowH * n, view.r, top + kObjRowH * (n + 1)};
        ++n;
        if (row.b <= view.t || row.t >= view.b) continue;
        if (ObjRow(objs[i], row)) picked = i;
    }
    ScrollEnd(area, catalog.exScroll, top + kObjRowH * n);
    return picked;
}

void Footer(const Rect& r) {
    for (int k = 0; k < 2; ++k) T(r.l + kListX, r.b - kFooterFromB[k], catFooter[k], kGrey);
}

// The body tool places the entry on the next click on the board; a second pick
// before that keeps the tool to return to if the placement is cancelled.
void ArmPlacement(int i) {
    PickObj(i);
    if (!lab.armed) lab.prevTool = lab.tool;
    lab.armed = true;
    lab.tool = kToolBody;  // the placement is one ordinary launch
    CloseWin(kWinExtra);
    Raise(kWinLab);
}

// --- state dump ---

}  // namespace

void DrawExtra(Win& w) {
    const Rect& r = w.rect;
    Categories(r);
    const int picked = List(r);
    Footer(r);
    if (picked >= 0) ArmPlacement(picked);
}

void DumpCatalog(DumpOut& o) { o.Key("catalog").Int(catalog.exCat); }
