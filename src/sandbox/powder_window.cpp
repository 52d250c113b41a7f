/*
 * Draws the powder window each frame and reacts to its input in a fixed order: tool bar, palette,
 * the frame's simulation steps, board, then status line. The palette's rows set the left and right
 * button choices in `powderWindow`, which the board's strokes read. The run, step and clear
 * buttons go through commands, while shape and view are toggled here. The status line shows the
 * cell under the pointer, else the hovered palette row's description, else the button choices and
 * key help.
 */
#include "sandbox/powder_window.h"

#include <algorithm>
#include <cwchar>

#include "desktop/commands.h"
#include "desktop/windows.h"
#include "kit/dump.h"
#include "kit/kit.h"
#include "powder/grid.h"
#include "powder/step.h"
#include "sandbox/powder_board.h"

PowderWindowState powderWindow;

namespace {

// --- layout, relative to the window's top-left corner (right and bottom from its far edges) ---
constexpr Rect kRunButton{8, 27, 80, 53};
constexpr Rect kStepButton{84, 27, 124, 53};
constexpr Rect kClearButton{128, 27, 216, 53};
constexpr Rect kShapeButton{220, 27, 280, 53};
constexpr Rect kViewButton{284, 27, 400, 53};
constexpr int32_t kSliderY = 30;
constexpr int32_t kBrushSliderX = 406, kBrushSliderW = 250;
constexpr int32_t kSpeedSliderX = 664, kSpeedSliderW = 240;
constexpr int32_t kPanelTop = 59, kPanelBottom = 8;
constexpr int32_t kPaletteLeft = 8, kPaletteRight = 194;
constexpr int32_t kBoardLeft = 198, kBoardRight = 8;
constexpr int32_t kPanelInset = 2;
constexpr int32_t kStatusX = 8, kStatusUp = 18;

// --- palette rows ---
constexpr int32_t kHeaderH = 20, kRowH = 22;
constexpr Pt kHeaderText{6, 3};
constexpr Rect kSwatchFrame{5, 3, 21, 19};
constexpr Rect kSwatch{6, 4, 20, 18};
constexpr Pt kNameText{28, 4};
// Offsets from a row's right edge of the G and D marks that show the left and right buttons'
// choices.
constexpr int32_t kLeftMarkFromRight = 30, kRightMarkFromRight = 16;

constexpr uint32_t kHeaderInk = Rgb(0, 0, 128);
constexpr uint32_t kRowHover = Rgb(205, 222, 255);
constexpr uint32_t kLeftMarkInk = Rgb(0, 0, 200);
constexpr uint32_t kRightMarkInk = Rgb(200, 0, 0);
constexpr uint32_t kStatusInk = Rgb(255, 240, 150);

struct PTool {
    int32_t id;
    const wchar_t* label;
    uint32_t colour;
    const wchar_t* desc;
};
// Tool ids sit outside the element range, so one choice variable holds either; PChoiceName scans
// this table for anything that is not an element.
constexpr PTool kTools[] = {
    {kPToolErase, L"Gomme", Rgb(70, 70, 70), L"Efface tout sous le pinceau."},
    {kPToolHeat, L"Chauffer", Rgb(240, 70, 30), L"Chauffe les matières sous le pinceau."},
    {kPToolCool, L"Refroidir", Rgb(60, 130, 255), L"Refroidit les matières sous le pinceau."},
};

Rect At(const Rect& win, const Rect& off) { return {win.l + off.l, win.t + off.t, win.l + off.r, win.t + off.b}; }

// --- tool bar ---

void DrawToolbar(const Rect& win) {
    if (Button(At(win, kRunButton), powderWindow.pRun ? L"Pause" : L"Lecture")) RunCmd(kCmdPowderRun);
    if (Button(At(win, kStepButton), L"Pas")) RunCmd(kCmdPowderStep);
    if (Button(At(win, kClearButton), L"Tout effacer")) RunCmd(kCmdPowderClear);
    if (Button(At(win, kShapeButton), powderWindow.pSquare ? L"Carré" : L"Rond"))
        powderWindow.pSquare = !powderWindow.pSquare;
    if (Button(At(win, kViewButton), powderWindow.pHeatView ? L"Vue : chaleur" : L"Vue : normale", true,
               powderWindow.pHeatView))
        powderWindow.pHeatView = !powderWindow.pHeatView;
    // The brush paints with the radius truncated to whole cells.
    Slider(win.l + kBrushSliderX, win.t + kSliderY, kBrushSliderW, L"Pinceau", powderWindow.pBrush, kPBrushMin,
           kPBrushMax, false, L"%.0f", true);
    // The speed stays a double from the slider; PStepsPerFrame rounds it when the frames run.
    Slider(win.l + kSpeedSliderX, win.t + kSliderY, kSpeedSliderW, L"Vitesse", powderWindow.pSpeed, kPSpeedMin,
           kPSpeedMax, false, L"x%.0f");
}

// --- palette ---

void Header(const Rect& view, int32_t y, const wchar_t* title) {
    const Rect rc{view.l, y, view.r, y + kHeaderH};
    Fill(rc, kFace);
    BevelThin(rc, true);
    T(rc.l + kHeaderText.x, y + kHeaderText.y, title, kHeaderInk, fonts.fB);
}

// A choice row; the press picks on the way down, and both buttons may pick in one frame.
void ChoiceRow(const Rect& view, int32_t y, int32_t id, const wchar_t* name, uint32_t colour, const wchar_t* desc,
               const wchar_t*& pending) {
    const Rect rc{view.l, y, view.r, y + kRowH};
    const bool over = Hover(rc);
    if (over) {
        pending = desc;
        // The marks below read the choice after this update, so a pick shows in the frame it is
        // made.
        if (in.lPress) powderWindow.pL = id;
        if (in.rPress) powderWindow.pR = id;
    }
    Fill(rc, over ? kRowHover : kWhite);
    BevelThin(At(rc, kSwatchFrame), false);
    Fill(At(rc, kSwatch), colour);
    T(rc.l + kNameText.x, y + kNameText.y, name, kBlack);
    if (powderWindow.pL == id) T(rc.r - kLeftMarkFromRight, y + kNameText.y, L"G", kLeftMarkInk, fonts.fB);
    if (powderWindow.pR == id) T(rc.r - kRightMarkFromRight, y + kNameText.y, L"D", kRightMarkInk, fonts.fB);
}

// Returns the description of the row under the mouse, or null.
const wchar_t* DrawPalette(const Rect& panel) {
    Fill(panel, kWhite);
    Bevel(panel, 1);
    const Rect area = Inset(panel, kPanelInset, kPanelInset, kPanelInset, kPanelInset);
    const Rect view = ScrollBegin(area, powderWindow.pScroll);
    const wchar_t* pending = nullptr;
    // Rows are laid out from the scrolled top; the final y, past the last tool row, goes to
    // ScrollEnd as the content's end.
    int32_t y = view.t - powderWindow.pScroll.pos;
    for (int e = 1; e < kPElements; ++e) {
        // A header opens each run of elements sharing a category, compared with the element
        // before; the first element always gets one, and a category split across the table gets
        // one header per run.
        if (e == 1 || std::wcscmp(pdef[e].cat, pdef[e - 1].cat) != 0) {
            Header(view, y, pdef[e].cat);
            y += kHeaderH;
        }
        ChoiceRow(view, y, e, pdef[e].name, pdef[e].color, pdef[e].desc, pending);
        y += kRowH;
    }
    Header(view, y, L"Outils");
    y += kHeaderH;
    for (const PTool& t : kTools) {
        ChoiceRow(view, y, t.id, t.label, t.colour, t.desc, pending);
        y += kRowH;
    }
    ScrollEnd(area, powderWindow.pScroll, y);
    return pending;
}

// --- status line ---

void IdleStatus(const wchar_t* pending, wchar_t (&status)[kPStatusLen]) {
    if (pending) {
        std::swprintf(status, kPStatusLen, L"%ls", pending);
        return;
    }
    const int n = std::swprintf(status, kPStatusLen,
                                L"Gauche : %ls    Droite : %ls    -    molette : taille du pinceau    -    "
                                L"espace : pause    -    inspiré de Sablotin",
                                PChoiceName(powderWindow.pL), PChoiceName(powderWindow.pR));
    // swprintf returns a negative count when the text does not fit in 200 characters; the last
    // place is zeroed so the line still ends inside the buffer.
    if (n < 0) status[kPStatusLen - 1] = 0;
}

}  // namespace

int32_t PStepsPerFrame(double v) {
    // Adding 0.5 before truncation rounds to the nearest step: 2.4 gives 2, 2.5 gives 3, and 4.2
    // clamps to 4.
    const double steps = std::clamp(v + 0.5, kPSpeedMin, kPSpeedMax);  // also keeps a stray value in range
    return int32_t(steps);
}

const wchar_t* PChoiceName(int32_t what) {
    if (PIsElement(what)) return pdef[what].name;
    for (const PTool& t : kTools)
        if (t.id == what) return t.label;
    // An id that is neither element nor tool gets an empty name.
    return L"";
}

void TogglePowderRun() { powderWindow.pRun = !powderWindow.pRun; }

void StepPowderOnce() {
    // Pausing first keeps a running sandbox from also stepping on its next frame.
    powderWindow.pRun = false;
    PwStep();
}

void DrawPowder(Win& w) {
    const Rect& win = w.rect;
    DrawToolbar(win);
    const wchar_t* pending =
        DrawPalette({win.l + kPaletteLeft, win.t + kPanelTop, win.l + kPaletteRight, win.b - kPanelBottom});
    // Steps run before the board is laid out and drawn, so the board shows this frame's result; a
    // paused sandbox takes none here.
    if (powderWindow.pRun)
        for (int32_t i = PStepsPerFrame(powderWindow.pSpeed); i > 0; --i) PwStep();
    const PBoard board =
        PBoardLayout({win.l + kBoardLeft, win.t + kPanelTop, win.r - kBoardRight, win.b - kPanelBottom});
    PDrawBoard(board);
    wchar_t status[kPStatusLen] = {};
    // A board cell's description wins; the palette hover and the idle help fill the status only
    // when the pointer is off the grid.
    if (!PBoardMouse(board, status)) IdleStatus(pending, status);
    // PDrawBoard left the clip narrowed to the board's inner rectangle, so the window's clip is
    // restored before the status text.
    ApplyUiClip();
    T(board.area.l + kStatusX, board.area.b - kStatusUp, status, kStatusInk);
}

void ResetPowderWindow() { powderWindow = PowderWindowState{}; }

void DumpPowder(DumpOut& out) {
    out.Key("powder")
        .Flag(powderWindow.pRun)
        .Int(powderWindow.pL)
        .Int(powderWindow.pR)
        .Num(powderWindow.pBrush)
        .Num(powderWindow.pSpeed)
        .Flag(powderWindow.pSquare)
        .Flag(powderWindow.pHeatView)
        .Int(powder.pFrame)
        .Int(powder.prs);
    out.Key("cells");
    // One count per element index, empty cells included, in index order.
    for (int32_t n : PwCountCells()) out.Int(n);
}
