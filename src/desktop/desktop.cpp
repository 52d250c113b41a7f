/*
 * Draws the desktop each frame and handles presses on its icons in the same pass. Each of the four
 * icons pairs a label, a command and a drawing routine through arrays indexed alike. Icon i's
 * label sits at y = 50 + 80·i, and its art is drawn at fixed coordinates above that label. A left
 * press over the desktop selects the icon under it, or clears the selection when it hits none. A
 * double-click also runs that icon's command.
 */
#include "desktop/desktop.h"

#include "desktop/commands.h"
#include "desktop/modal.h"
#include "desktop/wm.h"
#include "kit/draw.h"
#include "kit/font.h"
#include "kit/widgets.h"

DesktopState desk;

namespace {

constexpr int32_t kIconCount = 4;
// Label tops step 80 px down from 50: icon 2's label is at y = 210.
constexpr int32_t kIconLabelY0 = 50, kIconPitch = 80;
// Hit box around an icon, relative to its label's top (both ends inclusive).
constexpr int32_t kIconHitL = 6, kIconHitR = 81, kIconHitAbove = 42, kIconHitBelow = 33;
constexpr int32_t kIconCentreX = 42;

// nm, cmds and kIconArt must keep the same order and kIconCount entries, since one index reads all
// three.
const wchar_t* const nm[kIconCount] = {L"Laboratoire", L"Propriétés", L"Moniteur", L"Lois.txt"};
constexpr int32_t cmds[kIconCount] = {kCmdLab, kCmdProps, kCmdMonitor, kCmdLaws};

// The viewport's black-hole and grid pens, which the icons echo.
constexpr Pen kBlackHoleRim{Rgb(255, 150, 0), 2, false};
constexpr Pen kBlackHoleRing{Rgb(255, 210, 120), 1, false};
constexpr Pen kGridPen{Rgb(0, 120, 70), 1, false};

void RaisedBox(const Rect& r, uint32_t colour) {
    Fill(r, colour);
    Bevel(r, 0);
}

void DrawLabIcon() {
    Fill({28, 12, 60, 44}, Rgb(0, 0, 40));
    Bevel({27, 11, 61, 45}, 0);
    Ellipse({36, 20, 52, 36}, kBlackHoleRim, Solid(kBlack));
    Ellipse({31, 15, 57, 41}, kBlackHoleRing, kHollow);
    Fill({54, 17, 56, 19}, kWhite);
    Fill({33, 36, 34, 37}, kWhite);
}

void DrawPropsIcon() {
    RaisedBox({28, 92, 60, 124}, kFace);
    for (int32_t j = 0; j < 3; ++j) {
        Fill({33, 99 + 8 * j, 55, 101 + 8 * j}, kShadow);
        RaisedBox({36 + 6 * j, 96 + 8 * j, 41 + 6 * j, 104 + 8 * j}, kFace);
    }
}

void DrawMonitorIcon() {
    RaisedBox({28, 174, 60, 198}, kFace);
    Fill({31, 177, 57, 195}, kBlack);
    const Pt trace[] = {{32, 192}, {38, 184}, {44, 189}, {50, 180}, {56, 183}};
    Polyline(trace, 5, kGridPen);
    Fill({40, 198, 48, 201}, kFace);
    Fill({36, 201, 52, 203}, kFace);
}

void DrawLawsIcon() {
    RaisedBox({32, 252, 56, 284}, kWhite);
    for (int32_t k = 0; k < 6; ++k) {
        const int32_t y = 257 + 4 * k;
        // Six rules, with odd ones ending at x = 48 and even ones at 52. The first rule is in the
        // highlight colour, the rest in shadow.
        Fill({36, y, k % 2 ? 48 : 52, y + 1}, k == 0 ? kHighlight : kShadow);
    }
}

void (*const kIconArt[kIconCount])() = {DrawLabIcon, DrawPropsIcon, DrawMonitorIcon, DrawLawsIcon};

// For the first label (y = 50), the box is x 6–81 and y 8–83, which covers the art drawn at y
// 11–45.
bool IconHit(int32_t labelY) {
    return in.mx >= kIconHitL && in.mx <= kIconHitR && in.my >= labelY - kIconHitAbove &&
           in.my <= labelY + kIconHitBelow;
}

void DrawIconLabel(int32_t i, int32_t y) {
    const int32_t half = TextWidth(nm[i], fonts.fN) / 2;
    // The highlight runs from 42 − half to 42 + half + 5 and is 15 px tall. The text starts 2 px
    // inside it.
    if (i == desk.selIcon) Fill({kIconCentreX - half, y, half + kIconCentreX + 5, y + 15}, kHighlight);
    T(kIconCentreX - half + 2, y + 1, nm[i], kWhite, fonts.fN);
}

}  // namespace

void DrawDesktop() {
    Fill({0, 0, surface.W, surface.H - kTaskbarH}, kDesktop);
    // A press counts only while the desktop itself is hovered, so pressing a window that lies over
    // an icon leaves the selection alone.
    const bool press = windowTable.hoverWin == kHoverDesktop && in.lPress;
    bool hit = false;
    for (int32_t i = 0; i < kIconCount; ++i) {
        const int32_t y = kIconLabelY0 + kIconPitch * i;
        // The press is left for others: a click on the desktop does nothing else.
        if (press && IconHit(y)) {
            hit = true;
            desk.selIcon = i;
            // The selection is set before the command runs, so the icon stays selected after a
            // double-click.
            if (in.dblClick) RunCmd(cmds[i]);
        }
        // The art is drawn after the hit test in the same loop, so a selection made this frame
        // shows at once.
        kIconArt[i]();
        DrawIconLabel(i, y);
    }
    // A press on empty desktop clears the selection.
    if (press && !hit) desk.selIcon = -1;
}
