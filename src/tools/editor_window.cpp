#include "tools/editor_window.h"

#include "desktop/windows.h"
#include "desktop/wm.h"
#include "kit/draw.h"
#include "kit/dump.h"
#include "kit/font.h"
#include "kit/widgets.h"
#include "physics/world.h"
#include "session/bodies.h"
#include "session/state.h"
#include "tools/editor_rules.h"

EditorWindowState editorWindow;

namespace {

constexpr uint32_t kGrey = kShadow;     // read-outs, units and the hint
constexpr uint32_t kNavy = kHighlight;  // the title

// Horizontal geometry, px from the content's left (the right edge for kRightPad).
constexpr int32_t kLabelX = 8;
constexpr int32_t kFieldX = 112;     // fields and read-outs
constexpr int32_t kFieldEndX = 222;  // single number boxes end here
constexpr int32_t kUnitX = 230;
constexpr int32_t kPairW = 100;  // each box of the x ; y and vx ; vy pairs
constexpr int32_t kPairSecondX = 218;
constexpr int32_t kRightPad = 8;  // the name box stops this far from the right
constexpr int32_t kAutoSwatchX = 66, kAutoSwatchEndX = 84;
constexpr int32_t kPaletteX = 86, kPaletteStep = 20, kSwatchW = 18;
constexpr int32_t kButtonGap = 4;

// Vertical geometry: a box spans kFieldH from its row's top, its label sits kLabelDy lower.
constexpr int32_t kTopPad = 8;  // y0 below the content's top
constexpr int32_t kFieldH = 20;
constexpr int32_t kLabelDy = 4;
constexpr int32_t kNameRow = 20, kMassRow = 46, kRadiusRow = 71, kDensityRow = 96;  // from y0
constexpr int32_t kLowerRowsOrdinary = 121, kLowerRowsBlackHole = 96;               // yC from y0
constexpr int32_t kChargeRow = 0, kPositionRow = 25, kVelocityRow = 50;             // from yC
constexpr int32_t kSpeedY = 75, kColourLabelY = 98, kSwatchTop = 95, kSwatchBottom = 115;
constexpr int32_t kFlagsRow1 = 122, kFlagsRow2 = 140;
constexpr int32_t kButtonTop = 166, kButtonBottom = 190;
constexpr int32_t kHintY = 198, kContentEnd = 214;
constexpr int32_t kEmptyTextInset = 10, kEmptyEnd = 30;  // "Aucun corps sélectionné."

enum class EdAction { None, Deleted, Closed };

// Closing by the program (time runs, nothing to show) is not the user's dismissal: editorWindow.edClosed stays.
void HideEditor() {
    if (!windowTable.wins[kWinBody].open) return;
    windowTable.wins[kWinBody].open = false;
    MinWin(kWinBody);  // hands the focus on, as for any window that disappears
}

void ShowEditor() {
    Win& w = windowTable.wins[kWinBody];
    if (w.open) return;
    w.open = true;
    w.minimized = false;
    Raise(kWinBody);
}

// --- rows ---

Rect Field(int32_t l, int32_t y, int32_t fromX, int32_t toX) { return {l + fromX, y, l + toX, y + kFieldH}; }

void Label(int32_t l, int32_t rowTop, const wchar_t* text) { T(l + kLabelX, rowTop + kLabelDy, text, kBlack); }

// A labelled number box; v is stored only when the user typed a complete number.
bool NumberRow(int32_t l, int32_t rowTop, const wchar_t* label, double& v, EdField f) {
    Label(l, rowTop, label);
    return NumBox(Field(l, rowTop, kFieldX, kFieldEndX), v, editorWindow.edBuf[f]);
}

// Two boxes side by side on one label: position or velocity, stored as typed.
bool PairRow(int32_t l, int32_t rowTop, const wchar_t* label, double& a, double& b, EdField fa, EdField fb) {
    Label(l, rowTop, label);
    const bool first = NumBox(Field(l, rowTop, kFieldX, kFieldX + kPairW), a, editorWindow.edBuf[fa]);
    const bool second = NumBox(Field(l, rowTop, kPairSecondX, kPairSecondX + kPairW), b, editorWindow.edBuf[fb]);
    return first || second;
}

void NameRow(Body& b, const Rect& view, int32_t y0) {
    Label(view.l, y0 + kNameRow, L"Nom");
    TextBox({view.l + kFieldX, y0 + kNameRow, view.r - kRightPad, y0 + kNameRow + kFieldH}, b.name, kBodyNameLen,
            false);
}

bool MassRow(Body& b, int32_t l, int32_t y0) {
    double m = b.m;
    if (!NumberRow(l, y0 + kMassRow, L"Masse (poids)", m, kEdMass)) return false;
    EdSetMass(b, m);
    return true;
}

// A black hole's radius is its horizon: shown, not edited.
bool RadiusRow(Body& b, int32_t l, int32_t y0) {
    const int32_t rowTop = y0 + kRadiusRow;
    if (b.blackHole) {
        Label(l, rowTop, L"Rayon");
        T(l + kFieldX, rowTop + kLabelDy, EdHorizonText(b), kBlack);
        return false;
    }
    double r = b.r;
    const bool typed = NumberRow(l, rowTop, L"Rayon (taille)", r, kEdRadius);
    T(l + kUnitX, rowTop + kLabelDy, L"px", kGrey);
    if (typed) EdSetRadius(b, r);
    return typed;
}

bool DensityRow(Body& b, int32_t l, int32_t y0) {
    const int32_t rowTop = y0 + kDensityRow;
    double d = EdDensity(b);
    const bool typed = NumberRow(l, rowTop, L"Densité", d, kEdDensity);
    T(l + kUnitX, rowTop + kLabelDy, L"g/cm3 (jeu)", kGrey);
    if (typed) EdSetDensity(b, d);
    return typed;
}

bool ChargeRow(Body& b, int32_t l, int32_t yC) {
    double q = b.q;
    if (!NumberRow(l, yC + kChargeRow, L"Charge électrique", q, kEdCharge)) return false;
    EdSetCharge(b, q);
    return true;
}

// A colour is a matter of looks: it does not count as a change of the physics.
void ColourRow(Body& b, int32_t l, int32_t yC) {
    T(l + kLabelX, yC + kColourLabelY, L"Couleur", kBlack);
    const Rect automatic{l + kAutoSwatchX, yC + kSwatchTop, l + kAutoSwatchEndX, yC + kSwatchBottom};
    if (Swatch(automatic, kFace, b.color < 0, L"A")) b.color = -1;
    for (int k = 0; k < kSwatchCount; ++k) {
        const int32_t x = l + kPaletteX + kPaletteStep * k;
        if (Swatch({x, yC + kSwatchTop, x + kSwatchW, yC + kSwatchBottom}, uint32_t(kSwatches[k]),
                   b.color == kSwatches[k]))
            b.color = kSwatches[k];
    }
}

bool FlagRows(Body& b, const Rect& view, int32_t yC) {
    const int32_t l = view.l;
    bool changed = false;
    bool hole = b.blackHole, fixed = b.fixed, automatic = !b.manualSize;
    if (Check(l + kLabelX, yC + kFlagsRow1, L"Trou noir", hole)) EdSetBlackHole(b, hole), changed = true;
    const int32_t secondX = l + kLabelX + (view.r - view.l - 2 * kLabelX) / 2;
    if (Check(secondX, yC + kFlagsRow1, L"Corps ancré (fixe)", fixed)) EdSetFixed(b, fixed), changed = true;
    if (Check(l + kLabelX, yC + kFlagsRow2, L"Taille automatique", automatic))
        EdSetAutoSize(b, automatic), changed = true;
    return changed;
}

// The three buttons; the last two end this frame's drawing (the body or the window is gone).
EdAction ButtonRow(Body& b, const Rect& view, int32_t yC, bool& changed) {
    const int32_t w = (view.r - view.l - 3 * kLabelX) / 3;
    const int32_t t = yC + kButtonTop, bottom = yC + kButtonBottom;
    int32_t x = view.l + kLabelX;
    if (Button({x, t, x + w, bottom}, L"Orbite circulaire") && EdCircularOrbit(b)) changed = true;
    x += w + kButtonGap;
    if (Button({x, t, x + w, bottom}, L"Supprimer")) {
        RemoveBody(b.id, History::Skip);
        return EdAction::Deleted;
    }
    x += w + kButtonGap;
    if (Button({x, t, x + w, bottom}, L"Fermer")) {
        CloseWin(kWinBody);
        return EdAction::Closed;
    }
    return EdAction::None;
}

// --- state dump ---

}  // namespace

void UpdateEditor() {
    Win& w = windowTable.wins[kWinBody];
    // a new selection: a fresh start, even after a dismissal
    if (lab.selId != editorWindow.lastSel) {
        editorWindow.lastSel = lab.selId;
        editorWindow.edClosed = false;
        ui.textFocus = -1;
        editorWindow.edScroll.pos = 0;
        if (w.open) w.minimized = false;
    }
    // time runs: edits wait for the next pause
    if (lab.running) {
        if (!editorWindow.lastRunning) ui.textFocus = -1;
        editorWindow.lastRunning = true;
        HideEditor();
        return;
    }
    // time has just been paused: the window comes back even if it was dismissed
    if (editorWindow.lastRunning) {
        editorWindow.edClosed = false;
        editorWindow.lastRunning = false;
        ui.textFocus = -1;
    }
    if (!SelectedBody() || editorWindow.edClosed)
        HideEditor();
    else
        ShowEditor();
}

int32_t DrawEditBody(Win&, const Rect& view) {
    Body* sel = SelectedBody();
    if (!sel) {
        T(view.l + kEmptyTextInset, view.t + kEmptyTextInset, L"Aucun corps sélectionné.", kGrey);
        return view.t + kEmptyEnd;
    }
    Body& b = *sel;
    const int32_t l = view.l;
    const int32_t y0 = view.t + kTopPad - editorWindow.edScroll.pos;
    // Rows run top to bottom and apply at once, so later rows show the values just typed.
    T(l + kLabelX, y0, EdTitle(b), kNavy, fonts.fB);
    NameRow(b, view, y0);
    bool changed = MassRow(b, l, y0);
    changed |= RadiusRow(b, l, y0);
    const bool ordinary = !b.blackHole;
    if (ordinary) changed |= DensityRow(b, l, y0);
    const int32_t yC = y0 + (ordinary ? kLowerRowsOrdinary : kLowerRowsBlackHole);
    changed |= ChargeRow(b, l, yC);
    changed |= PairRow(l, yC + kPositionRow, L"Position (x ; y)", b.x, b.y, kEdX, kEdY);
    changed |= PairRow(l, yC + kVelocityRow, L"Vitesse (vx ; vy)", b.vx, b.vy, kEdVx, kEdVy);
    T(l + kFieldX, yC + kSpeedY, EdSpeedText(b), kGrey);
    ColourRow(b, l, yC);
    changed |= FlagRows(b, view, yC);
    const EdAction action = ButtonRow(b, view, yC, changed);
    if (changed) InvalidateEnergyRef();
    if (action == EdAction::None) T(l + kLabelX, yC + kHintY, L"Modifiez les valeurs en pause, puis Lecture.", kGrey);
    return yC + kContentEnd;
}

void DrawEditorWindow(Win& w) {
    const Rect area = ClientRect(w);
    const Rect view = ScrollBegin(area, editorWindow.edScroll);
    const int32_t end = DrawEditBody(w, view);
    ScrollEnd(area, editorWindow.edScroll, end);
}

void NoteEditorClosed() { editorWindow.edClosed = true; }

void ResetEditor() { editorWindow = EditorWindowState{}; }

void DumpEditor(DumpOut& o) { o.Key("editor").Flag(editorWindow.edClosed); }
