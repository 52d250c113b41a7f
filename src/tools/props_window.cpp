/*
 * Draws and runs the properties window: four tabs over a raised page, with the selected tab's page
 * inside a scroll area. Each page's controls write straight into shared state (the world's laws
 * and constants, the integrator and time step, lab.show, the new-body template creation.tm), so a
 * change takes effect in the same frame. DrawProps builds a Page layout from the scroll view,
 * DrawPage picks the page from propsWindow.propTab, and the y that page returns goes to ScrollEnd.
 * The template helpers at the end keep the template's mass, radius and autoSize consistent and
 * move values between the template and the selected body.
 */
#include "tools/props_window.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "desktop/windows.h"
#include "kit/dump.h"
#include "kit/kit.h"
#include "kit/text_format.h"
#include "physics/world.h"
#include "session/bodies.h"
#include "session/state.h"
#include "session/template.h"
#include "session/time_step.h"
#include "tools/catalog.h"
#include "tools/editor_rules.h"

// The order matches PropTab, and each title's width sets the span of its tab in TabRect.
const wchar_t* const tabNames[kPropTabCount] = {L"Lois", L"Calcul", L"Affichage", L"Corps"};
PropsWindowState propsWindow;

namespace {

// Compared with propsWindow.propTab; DrawPage sends any value outside these to the Laws page.
enum PropTab : int32_t { kTabLaws = 0, kTabCompute = 1, kTabDisplay = 2, kTabBody = 3 };

constexpr uint32_t kNavy = Rgb(0, 0, 128);

// --- window geometry, offsets from the window rectangle ---
constexpr int32_t kTabsLeft = 8;  // first tab's left edge
constexpr int32_t kTabPad = 20;   // a tab is its title's width plus this
// The selected tab starts 2 px higher than the others, so it stands above its neighbours.
constexpr int32_t kTabTopSelected = 27, kTabTop = 29, kTabBottom = 50;
// The page starts 2 px above the tabs' bottom, so the tabs overlap its top edge; the selected tab
// covers that edge again at the fill under DrawTab's edges.
constexpr int32_t kPageTop = 48;   // top of the raised page, under the tabs
constexpr int32_t kPageInset = 8;  // page bevel from the window's sides and bottom
constexpr int32_t kScrollTop = 52, kScrollInset = 12;
// Inside the scroll area's view: controls sit 6 px in; indented sliders at 20 px.
constexpr int32_t kContentPad = 6;
constexpr int32_t kIndentX = 20, kIndentShrink = 26;

// Where the page's content is laid out this frame (with the scrolling applied).
struct Page {
    // il and iw come from the scroll view; x0 is kContentPad in from il, and y0 includes the
    // scroll offset.
    int32_t il = 0, iw = 0;  // the view's left and width
    int32_t x0 = 0, y0 = 0;  // first control
    int32_t fw = 0;          // full width of a control at x0
};

// --- tabs ---

Rect TabRect(const Rect& wr, int32_t tab) {
    // Tab positions depend only on the widths of the earlier titles. TabInput and DrawTab
    // therefore get the same rectangles, for example tab 2 starts at wr.l + 8 + width("Lois") + 20
    // + width("Calcul") + 20.
    int32_t l = wr.l + kTabsLeft;
    for (int32_t i = 0; i < tab; ++i) l += TextWidth(tabNames[i], fonts.fN) + kTabPad;
    const int32_t r = l + TextWidth(tabNames[tab], fonts.fN) + kTabPad;
    const int32_t t = wr.t + (tab == propsWindow.propTab ? kTabTopSelected : kTabTop);
    return {l, t, r, wr.t + kTabBottom};
}

// Hit-tests before any tab is drawn, using TabRect's rectangles; the first tab under a press wins.
void TabInput(const Rect& wr) {
    if (!in.lPress) return;
    for (int32_t i = 0; i < kPropTabCount; ++i) {
        if (Hover(TabRect(wr, i))) {
            SelectPropTab(i);
            return;
        }
    }
}

void DrawTab(const Rect& wr, int32_t tab) {
    const Rect rc = TabRect(wr, tab);
    const bool selected = tab == propsWindow.propTab;
    Fill(rc, kFace);
    // Light edges on the left and the top, a black and a shadow line on the right, and no bottom
    // line, so the tab joins the page.
    Fill({rc.l, rc.t, rc.l + 1, rc.b}, kWhite);
    Fill({rc.l, rc.t, rc.r, rc.t + 1}, kWhite);
    Fill({rc.r - 1, rc.t, rc.r, rc.b}, kBlack);
    Fill({rc.r - 2, rc.t + 1, rc.r - 1, rc.b}, kShadow);
    // The selected tab opens into the page below it.
    if (selected) Fill({rc.l + 1, wr.t + kPageTop, rc.r - 2, wr.t + kTabBottom}, kFace);
    TC(rc, tabNames[tab], kBlack, fonts.fN, 0, selected ? 0 : 1);
}

// --- shared control rows ---

// A switch with, optionally, the slider of its constant indented under it.
struct SwitchRow {
    int32_t y;
    const wchar_t* check;
    bool* flag;
    const wchar_t* slider;  // null: no slider
    double* value;
    double lo, hi;
    bool log;
    const wchar_t* fmt;
};
// A constant's slider sits 17 px under its switch.
constexpr int32_t kSliderBelowCheck = 17;

// A slider is drawn whenever its row has slider text, whether or not the switch is on. It starts
// 20 px into the view and is iw - 26 wide, so it ends 6 px short of the right edge, like a
// full-width control at x0.
void DrawSwitchRows(const Page& p, const SwitchRow* rows, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const SwitchRow& row = rows[i];
        Check(p.x0, p.y0 + row.y, row.check, *row.flag);
        if (!row.slider) continue;
        Slider(p.il + kIndentX, p.y0 + row.y + kSliderBelowCheck, p.iw - kIndentShrink, row.slider, *row.value, row.lo,
               row.hi, row.log, row.fmt);
    }
}

// --- "Lois": the laws and their constants. A change here restarts the energy
// reference through the frame's comparison of the law block. ---

const SwitchRow kLawRows[] = {
    {0, L"Gravitation universelle (Newton)", &world.gravity, L"Constante G", &world.G, 100, 20000, true, L"%.0f"},
    {42, L"Pesanteur uniforme (vers le bas)", &world.uniform, L"Intensité g", &world.g, 0, 2000, false, L"%.0f"},
    {84, L"Électrostatique (loi de Coulomb)", &world.coulomb, L"Constante k", &world.k, 1000, 200000, true, L"%.0f"},
    {126, L"Relativité générale (précession)", &world.relativity, L"Vitesse lumière c", &world.c, 200, 3000, true,
     L"%.0f"},
    {168, L"Frottements fluides", &world.drag, L"Coefficient", &world.gamma, 0, 3, false, L"%.2f"},
    {210, L"Boîte fermée (murs rebondissants)", &world.box, nullptr, nullptr, 0, 0, false, nullptr},
};
// Just under the last law row, the box switch at 210, which has no slider.
constexpr int32_t kCollisionsY = 232;
// Offsets from the view's left (p.il), not from x0.
constexpr int32_t kCollisionRadioX[3] = {76, 140, 204};  // from the view's left
constexpr const wchar_t* kCollisionNames[3] = {L"Aucune", L"Rebond", L"Fusion"};
constexpr int32_t kRestitutionY = 254;
constexpr int32_t kLawsEnd = 284;

int32_t DrawLawsPage(const Page& p) {
    DrawSwitchRows(p, kLawRows, int32_t(std::size(kLawRows)));
    T(p.x0, p.y0 + kCollisionsY, L"Collisions :", kBlack, fonts.fN);
    for (int32_t i = 0; i < 3; ++i)
        Radio(p.il + kCollisionRadioX[i], p.y0 + kCollisionsY, kCollisionNames[i], world.collisions, i);
    Slider(p.x0, p.y0 + kRestitutionY, p.fw, L"Restitution (rebond)", world.restitution, 0, 1, false, L"%.2f");
    return p.y0 + kLawsEnd;
}

// --- "Calcul": the integrator, the time speed and the softening ---

constexpr const wchar_t* kIntegratorNames[4] = {L"Euler explicite (instable)", L"Euler semi-implicite (symplectique)",
                                                L"Verlet vitesse (ordre 2, symplectique)", L"Runge-Kutta 4 (ordre 4)"};
// Four integrator radios at 20, 39, 58 and 77 below the page's heading.
constexpr int32_t kIntegratorY = 20, kIntegratorStep = 19;
constexpr int32_t kTimeSpeedY = 105, kSofteningY = 130;
// The time step: a title, one button per factor from the coarsest to the finest, the step in use.
constexpr int32_t kStepTitleY = 160, kStepButtonsTop = 177, kStepButtonsBottom = 197, kStepInfoY = 202;
constexpr int32_t kStepButtonGap = 2;
constexpr int32_t kTipY = 226, kTipStep = 14;
constexpr const wchar_t* kTip[3] = {L"Astuce : comparez la dérive d'énergie dans le",
                                    L"Moniteur selon la méthode choisie. Euler fait",
                                    L"« gonfler » les orbites ; Verlet et RK4 les gardent."};
constexpr int32_t kComputeEnd = 284;

void DrawTimeStepRow(const Page& p) {
    T(p.x0, p.y0 + kStepTitleY, L"Pas de temps (dt : règle par défaut) :", kBlack, fonts.fN);
    // One button per shift from -kMaxStepShift to +kMaxStepShift. The integer division leaves any
    // leftover pixels on the right: for a width of 300 with 5 choices, each button is (300 - 8) /
    // 5 = 58.
    constexpr int32_t kChoices = 2 * kMaxStepShift + 1;
    const int32_t w = (p.fw - kStepButtonGap * (kChoices - 1)) / kChoices;
    for (int32_t i = 0; i < kChoices; ++i) {
        const int32_t shift = i - kMaxStepShift;
        const int32_t l = p.x0 + i * (w + kStepButtonGap);
        const Rect r{l, p.y0 + kStepButtonsTop, l + w, p.y0 + kStepButtonsBottom};
        // The button whose shift equals timeStep.shift is drawn selected, and a press stores that
        // shift.
        if (Button(r, TimeStepFactorText(shift), true, timeStep.shift == shift)) timeStep.shift = shift;
    }
    // The step in use, derived from the current time speed.
    T(p.x0, p.y0 + kStepInfoY, TimeStepText(world.timeScale), kNavy, fonts.fN);
}

int32_t DrawComputePage(const Page& p) {
    T(p.x0, p.y0, L"Méthode d'intégration numérique :", kBlack, fonts.fB);
    // world.integrator takes 0..3, in the order of kIntegratorNames.
    for (int32_t i = 0; i < 4; ++i)
        Radio(p.x0, p.y0 + kIntegratorY + kIntegratorStep * i, kIntegratorNames[i], world.integrator, i);
    // The time speed is left out of the energy reference: only the drift's pace changes.
    Slider(p.x0, p.y0 + kTimeSpeedY, p.fw, L"Vitesse du temps", world.timeScale, kTimeScaleMin, kTimeScaleMax, true,
           L"x%.2f");
    Slider(p.x0, p.y0 + kSofteningY, p.fw, L"Adoucissement", world.softening, 0.2, 30, true, L"%.1f");
    DrawTimeStepRow(p);
    for (int32_t i = 0; i < 3; ++i) T(p.x0, p.y0 + kTipY + kTipStep * i, kTip[i], kNavy, fonts.fN);
    return p.y0 + kComputeEnd;
}

// --- "Affichage": the viewport's display switches ---

const SwitchRow kDisplayRows[] = {
    {0, L"Grille espace-temps (distorsion)", &lab.show.grid, L"Courbure", &lab.show.curvature, 0.2, 4, true, L"%.2f"},
    {42, L"Lentille gravitationnelle", &lab.show.lens, L"Force", &lab.show.lensForce, 0.1, 3, true, L"%.2f"},
    {84, L"Étoiles de fond", &lab.show.stars, nullptr, nullptr, 0, 0, false, nullptr},
    {106, L"Traînées", &lab.show.trails, L"Longueur", &lab.show.trailLen, 10, 200, false, L"%.0f"},
    {148, L"Vecteurs vitesse", &lab.show.vectors, nullptr, nullptr, 0, 0, false, nullptr},
    {170, L"Noms des corps", &lab.show.names, nullptr, nullptr, 0, 0, false, nullptr},
};
constexpr int32_t kDisplayEnd = 222;

int32_t DrawDisplayPage(const Page& p) {
    DrawSwitchRows(p, kDisplayRows, int32_t(std::size(kDisplayRows)));
    return p.y0 + kDisplayEnd;
}

// --- "Corps": the new-body template ---

constexpr int32_t kPickY = 17, kPickRowStep = 23, kPickH = 21, kColumnGap = 4;
// Text length limit passed to FormatText for the info line.
constexpr int32_t kInfoY = 181, kInfoLen = 121;
constexpr int32_t kNameY = 202, kNameBoxX = 114, kNameBoxTop = 198, kNameBoxBottom = 218;
constexpr int32_t kMassY = 224, kRadiusY = 249, kDensityY = 274, kChargeY = 299;
constexpr int32_t kColourY = 330, kSwatchTop = 327, kSwatchBottom = 347;
constexpr int32_t kAutoSwatchL = 64, kAutoSwatchR = 82;
constexpr int32_t kSwatchLeft = 84, kSwatchW = 18, kSwatchStep = 20;
constexpr int32_t kFlagsY = 354, kSizeY = 372, kPauseY = 390;
constexpr int32_t kButtonsTop = 416, kButtonsBottom = 440;
constexpr int32_t kBodyEnd = 446;

// Two columns (CW wide, 4 px apart) for the quick picks and the two bottom buttons.
int32_t ColumnW(const Page& p) { return (p.iw - 28) / 2; }

// The quick picks fill two columns: entry i goes in column i % 2 and row i / 2. Entry 5, for
// example, lands in the right column at y0 + 17 + 2 * 23.
void DrawQuickPicks(const Page& p) {
    const int32_t cw = ColumnW(p);
    for (int32_t i = 0; i < kQuickPickCount; ++i) {
        const int32_t x = p.x0 + (i % 2) * (cw + kColumnGap);
        const int32_t y = p.y0 + kPickY + kPickRowStep * (i / 2);
        // The button is drawn selected when the template was last loaded from this entry.
        if (!Button({x, y, x + cw, y + kPickH}, objs[i].name, true, creation.tm.catalog == i)) continue;
        PickObj(i);
        // Other tools are kept as they are; only these two are switched to the body tool.
        if (lab.tool == kToolSelect || lab.tool == kToolEraser)
            lab.tool = kToolBody;  // "Sélection" and "Gomme" cannot place what was picked
    }
}

std::wstring TemplateInfoLine() {
    // The template is tied to no entry after CopySelectionToTemplate (catalog -1), and then the
    // line stays empty.
    if (creation.tm.catalog < 0 || creation.tm.catalog >= kObjCount) return {};
    const Obj& o = objs[creation.tm.catalog];
    // The black-hole entry has no real mass or size, so the line gives the horizon rule with the
    // current G and c instead.
    if (o.blackHole) return FormatText(kInfoLen, L"Horizon : rs = 2GM/c²   (G = %.0f, c = %.0f)", world.G, world.c);
    return FormatText(kInfoLen, L"Réel : %ls   R = %ls   %.3g g/cm3", FmtMassKg(o).c_str(), FmtRadius(o).c_str(),
                      RealDensity(o));
}

void DrawTemplateSliders(const Page& p) {
    // Mass, radius, then density, in that order. Each slider reads the values the one above may
    // have just changed, so the density shown always matches this frame's mass and radius.
    if (Slider(p.x0, p.y0 + kMassY, p.fw, L"Masse (poids)", creation.tm.m, kTmMassMin, kTmMassMax, true, L"%.2f") &&
        creation.tm.autoSize)
        creation.tm.r = TmAutoRadius(creation.tm.m);
    // Dragging the radius takes it out of the automatic rule.
    if (Slider(p.x0, p.y0 + kRadiusY, p.fw, L"Rayon (taille)", creation.tm.r, 0.5, 120, true, L"%.1f"))
        creation.tm.autoSize = false;
    // The density is not stored: it is recomputed from mass and radius each frame, and a drag
    // turns into a new mass through TmSetDensity.
    double density = GameDensity(creation.tm.m, creation.tm.r);
    if (Slider(p.x0, p.y0 + kDensityY, p.fw, L"Densité (jeu)", density, 0.01, 100, true, L"%.2f"))
        TmSetDensity(density);
    Slider(p.x0, p.y0 + kChargeY, p.fw, L"Charge électrique", creation.tm.q, -12, 12, false, L"%+.1f");
}

void DrawColourSwatches(const Page& p) {
    T(p.x0, p.y0 + kColourY, L"Couleur", kBlack, fonts.fN);
    const int32_t t = p.y0 + kSwatchTop, b = p.y0 + kSwatchBottom;
    // Colour -1 means the automatic colour; the "A" swatch shows as selected for any negative
    // value.
    if (Swatch({p.il + kAutoSwatchL, t, p.il + kAutoSwatchR, b}, kFace, creation.tm.color < 0, L"A"))
        creation.tm.color = -1;
    for (int32_t i = 0; i < kSwatchCount; ++i) {
        // Eleven swatches 20 px apart, the first at il + 84 and the last at il + 284.
        const int32_t l = p.il + kSwatchLeft + kSwatchStep * i;
        if (Swatch({l, t, l + kSwatchW, b}, uint32_t(kSwatches[i]), creation.tm.color == kSwatches[i]))
            creation.tm.color = kSwatches[i];
    }
}

void DrawTemplateFlags(const Page& p) {
    const int32_t x1 = p.x0 + p.fw / 2;
    Check(p.x0, p.y0 + kFlagsY, L"Trou noir", creation.tm.blackHole);
    Check(x1, p.y0 + kFlagsY, L"Corps ancré (fixe)", creation.tm.fixed);
    // Only turning the switch on recomputes the radius; turning it off keeps the current one.
    if (Check(p.x0, p.y0 + kSizeY, L"Taille automatique", creation.tm.autoSize) && creation.tm.autoSize)
        creation.tm.r = TmAutoRadius(creation.tm.m);
    Check(x1, p.y0 + kSizeY, L"Orbite auto (clic simple)", creation.tm.autoOrbit);
    Check(p.x0, p.y0 + kPauseY, L"Pause auto + édition à la création", lab.autoPause);
}

// Both buttons are disabled without a selection, and the functions they call also return false in
// that case.
void DrawSelectionButtons(const Page& p) {
    const int32_t cw = ColumnW(p);
    const bool enabled = SelectedBody() != nullptr;
    const int32_t t = p.y0 + kButtonsTop, b = p.y0 + kButtonsBottom;
    if (Button({p.x0, t, p.x0 + cw, b}, L"Appliquer à la sélection", enabled)) ApplyTemplateToSelection();
    const int32_t x1 = p.x0 + cw + kColumnGap;
    if (Button({x1, t, x1 + cw, b}, L"Copier la sélection", enabled)) CopySelectionToTemplate();
}

int32_t DrawBodyPage(const Page& p) {
    T(p.x0, p.y0, L"Corps célestes (puis outil « Corps ») :", kBlack, fonts.fB);
    DrawQuickPicks(p);
    T(p.x0, p.y0 + kInfoY, TemplateInfoLine(), kNavy, fonts.fN);
    T(p.x0, p.y0 + kNameY, L"Nom", kBlack, fonts.fN);
    TextBox({p.il + kNameBoxX, p.y0 + kNameBoxTop, p.x0 + p.fw, p.y0 + kNameBoxBottom}, creation.tm.name, kBodyNameLen,
            false);
    DrawTemplateSliders(p);
    DrawColourSwatches(p);
    DrawTemplateFlags(p);
    DrawSelectionButtons(p);
    // The Body page's content ends 446 px below y0, which ScrollEnd uses to size the scroll.
    return p.y0 + kBodyEnd;
}

// --- state dump ---

int32_t DrawPage(const Page& p) {
    switch (propsWindow.propTab) {
        case kTabCompute: return DrawComputePage(p);
        case kTabDisplay: return DrawDisplayPage(p);
        case kTabBody: return DrawBodyPage(p);
        default: return DrawLawsPage(p);
    }
}

}  // namespace

void SelectPropTab(int32_t tab) {
    // Out-of-range tabs are clamped, so 7 becomes 3 and -1 becomes 0. Focus and scroll reset
    // because the new page has other fields and another height.
    propsWindow.propTab = std::clamp(tab, 0, kPropTabCount - 1);
    ui.textFocus = -1;
    propsWindow.propScroll.pos = 0;
}

void DrawProps(Win& w) {
    const Rect wr = w.rect;
    // 1. the raised page
    Bevel({wr.l + kPageInset, wr.t + kPageTop, wr.r - kPageInset, wr.b - kPageInset}, 0);
    // 2. the tabs, a click drawing its tab selected at once
    TabInput(wr);
    for (int32_t i = 0; i < kPropTabCount; ++i) DrawTab(wr, i);
    // 3. the selected page in its scroll area
    const Rect area{wr.l + kScrollInset, wr.t + kScrollTop, wr.r - kScrollInset, wr.b - kScrollInset};
    const Rect view = ScrollBegin(area, propsWindow.propScroll);
    Page p;
    p.il = view.l;
    p.iw = view.W();
    p.x0 = p.il + kContentPad;
    // Subtracting the scroll position moves the whole page up as the user scrolls.
    p.y0 = view.t + kContentPad - propsWindow.propScroll.pos;
    // Padding on both sides, so a full-width control ends kContentPad before the view's right.
    p.fw = p.iw - 2 * kContentPad;
    ScrollEnd(area, propsWindow.propScroll, DrawPage(p));
}

// Twice the cube root of the mass, never below 1: m = 1000 gives 20, while m = 0.01 gives about
// 0.43 and is raised to 1.
double TmAutoRadius(double m) { return std::max(1.0, 2 * std::cbrt(m)); }

void TmSetDensity(double density) {
    // The mass is clamped to the template range, and autoSize is turned off so the radius that
    // defined the density stays.
    creation.tm.m = std::clamp(MassForDensity(density, creation.tm.r), kTmMassMin, kTmMassMax);
    creation.tm.autoSize = false;
}

bool ApplyTemplateToSelection() {
    Body* b = SelectedBody();
    if (!b) return false;
    ApplyToBody(*b);
    // Runs after ApplyToBody, so it sees the values just copied in.
    ApplyRadiusRule(*b);
    // The body's energy changed outside the simulation: the drift starts again from here.
    InvalidateEnergyRef();
    return true;
}

bool CopySelectionToTemplate() {
    const Body* b = SelectedBody();
    if (!b) return false;
    creation.tm.m = b->m;
    creation.tm.blackHole = b->blackHole;
    creation.tm.fixed = b->fixed;
    creation.tm.q = b->q;
    creation.tm.color = b->color;
    creation.tm.style = b->style;
    // wcsncpy leaves the copy unterminated when the name fills the buffer, so the last slot is set
    // to zero explicitly.
    std::wcsncpy(creation.tm.name, b->name, kBodyNameLen - 1);
    creation.tm.name[kBodyNameLen - 1] = L'\0';
    creation.tm.r = b->r;
    // The template no longer matches a catalogue entry: no quick pick is highlighted and the info
    // line goes empty.
    creation.tm.catalog = -1;
    // autoOrbit and the other template fields not copied here keep their values.
    creation.tm.autoSize = !b->manualSize;
    return true;
}

void ResetProps() { propsWindow = PropsWindowState{}; }

void DumpProps(DumpOut& o) {
    o.Key("props").Int(propsWindow.propTab);
    o.Key("template")
        .Num(creation.tm.m)
        .Num(creation.tm.r)
        .Num(creation.tm.q)
        .Flag(creation.tm.blackHole)
        .Flag(creation.tm.fixed)
        .Flag(creation.tm.autoSize);
    // Continues the "template" line started above: the automatic-orbit flag, colour, catalogue
    // entry and style.
    o.Flag(creation.tm.autoOrbit).Int(creation.tm.color).Int(creation.tm.catalog).Int(creation.tm.style);
    // wcsnlen bounds the name at kBodyNameLen even if the buffer has no terminator.
    o.Text(std::wstring(creation.tm.name, wcsnlen(creation.tm.name, kBodyNameLen)));
    o.Key("autoPause").Flag(lab.autoPause);
}
