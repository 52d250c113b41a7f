#include "lab/monitor_window.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "desktop/windows.h"
#include "desktop/wm.h"
#include "kit/dump.h"
#include "kit/kit.h"
#include "kit/text_format.h"
#include "physics/orbit.h"
#include "session/bodies.h"
#include "session/energy_run.h"
#include "session/state.h"
#include "session/time_step.h"

namespace {

constexpr int32_t kLineLen = 161;      // formatted lines: 160 characters at most
constexpr int32_t kHeadingLen = 61;    // the heading: 60
constexpr double kNoReference = 1e-9;  // |e0| at or below this gives no meaningful percentage

// Text lines, from the window's top; all at the same left offset.
constexpr int32_t kTextX = 12;
constexpr int32_t kHeadingY = 29, kMassY = 45, kRadiusY = 59, kPosY = 73, kTauY = 87;
constexpr int32_t kOrbitY = 101, kKeplerY = 115;
// Below the orbit block's two lines the separator and the globals sit closer, so that the last
// text line still fits the default 211 px high window.
constexpr int32_t kSeparatorY = 129, kSeparatorInset = 8;
constexpr int32_t kGlobalHeadY = 137, kCountY = 153, kEnergiesY = 167, kTotalY = 181, kMomentaY = 195;

// The method in use, under the globals.
constexpr int32_t kMethodY = 209;

// Graph: a row of choices, a sunken frame from (10, 249) to (−10, −52) with the plot 2 px inside
// it, the time labels under the frame and two legend lines.
constexpr int32_t kChoicesY = 227, kButtonH = 18, kButtonPad = 10, kButtonGap = 2, kGroupGap = 8;
constexpr int32_t kGraphTop = 249, kGraphSide = 10, kGraphBottom = 52, kGraphMinPlotH = 30;
static_assert(kMonitorGraphMinH == kGraphTop + kGraphBottom + kGraphMinPlotH + 1);
constexpr int32_t kGuideStep = 15;
constexpr int32_t kTickSpacing = 60;  // px between labelled times, at least
constexpr int32_t kLegendY = 35, kMethodLegendY = 20, kLegendGap = 8;
constexpr int32_t kLabelHalfH = 6;
constexpr double kMinSpan = 1;  // s: the shortest time axis

constexpr uint32_t kGrey = Rgb(128, 128, 128);
constexpr uint32_t kGuide = Rgb(0, 70, 0);

// The drift graph: a scale symmetric about 0 %, widened in steps of 1, 2, 5 from the smallest
// drift a double resolves; or a logarithmic one from 1e-12 % to 100 %.
constexpr double kDriftMinBound = 1e-12;
constexpr double kDriftSteps[3] = {1, 2, 5};
constexpr double kLogLow = 1e-12, kLogHigh = 100;
constexpr int32_t kLogLabelEvery = 4;  // decades between labels, from the top
constexpr uint32_t kDriftPen = Rgb(0, 255, 0);
constexpr uint32_t kTotalPen = Rgb(0, 255, 0), kKineticPen = Rgb(255, 80, 80), kPotentialPen = Rgb(80, 200, 255);
constexpr uint32_t kBodyPen = Rgb(255, 255, 0);
constexpr uint32_t kGhostPen = Rgb(120, 150, 120);
constexpr uint32_t kEventInk = Rgb(255, 140, 0);
constexpr uint32_t kZeroLine = Rgb(0, 130, 0);
constexpr uint32_t kBoundInk = Rgb(170, 170, 170);
constexpr uint32_t kDriftInk = Rgb(0, 140, 0), kGhostInk = Rgb(90, 110, 90), kEventLegendInk = Rgb(200, 100, 0);
constexpr uint32_t kBodyInk = Rgb(130, 110, 0);
constexpr int32_t kBoundX = 4, kBoundUp = 15;  // the bounds' texts, inside the plot's left corners

struct LegendItem {
    int32_t x;
    const wchar_t* text;
    uint32_t colour;
};
constexpr LegendItem kLegend[3] = {
    {10, L"E totale", Rgb(0, 140, 0)}, {76, L"E cinétique", Rgb(200, 0, 0)}, {160, L"E potentielle", Rgb(0, 110, 190)}};
constexpr const wchar_t* kKindLabels[kGraphKinds] = {L"Énergies", L"Dérive", L"Distance", L"Vitesse"};
constexpr const wchar_t* kShortIntegrators[4] = {L"Euler expl.", L"Euler semi-impl.", L"Verlet", L"RK4"};

// --- text blocks ---

std::wstring BodyLabel(const Body& b) {
    return b.name[0] ? std::wstring(b.name) : FormatText(kLineLen, L"corps %d", int(b.id));
}

TurnClock turnClock;

// The user's choice holds for the body it was made for; another selection goes back to the automatic one.
int32_t ChosenFor(const Body& b) { return lab.orbitRefOf == b.id ? lab.orbitRefId : 0; }

OrbitReference SelectedReference(const Body& b) {
    const int32_t chosen = ChosenFor(b);
    return chosen ? ChosenReference(world, b, chosen) : InfluenceReference(world, b);
}

std::wstring ReferenceLabel(const OrbitReference& ref) {
    if (ref.id != kPairReference) {
        const Body* o = FindBody(world, ref.id);
        return o ? BodyLabel(*o) : std::wstring();
    }
    const Body* a = FindBody(world, ref.pairA);
    const Body* b = FindBody(world, ref.pairB);
    return L"barycentre " + (a ? BodyLabel(*a) : L"") + L" + " + (b ? BodyLabel(*b) : L"");
}

// The first line: the elements, then the reference in brackets, which a narrow window cuts first.
std::wstring OrbitText(const Body& b) {
    const OrbitReference ref = SelectedReference(b);
    if (ref.dominant) return L"orbite : corps dominant";
    if (ref.id == 0) return L"orbite : aucun corps de référence";
    const OrbitElements o = OrbitAround(world, b, ref);
    const std::wstring around = L"  (" + ReferenceLabel(ref) + (ChosenFor(b) ? L", choisie" : L"") + L")";
    if (!o.closed) return L"orbite ouverte" + around;
    return L"a = " + FormatMeasure(L"%.1f px", o.a) + L"  e = " + FormatMeasure(L"%.3f", o.e) + L"  T = " +
           FormatMeasure(L"%.2f s", o.period) + around;
}

// The second line: the last full turn measured, and Kepler's third law read on it. Near the
// reference the softened force departs from 1/r² and the law does not hold: the line says so instead,
// after the measured turn, which stays true.
std::wstring KeplerText(const Body& b) {
    const OrbitReference ref = SelectedReference(b);
    const OrbitElements o = OrbitAround(world, b, ref);
    if (!o.closed) return L"";
    const bool measured = turnClock.bodyId == b.id && turnClock.refId == ref.id && turnClock.lastTurn > 0;
    const std::wstring turn =
        measured ? L"T mes. = " + FormatMeasure(L"%.2f s", turnClock.lastTurn) : L"T mes. : tour en cours";
    if (o.approximate) return turn + L"  adoucissement : valeurs approchées";
    if (!measured) return turn;
    const double T = turnClock.lastTurn;
    return turn + L"  T²/a³ " + FormatMeasure(L"%.3g", T * T / (o.a * o.a * o.a)) + L"  4π²/μ " +
           FormatMeasure(L"%.3g", 4 * std::numbers::pi * std::numbers::pi / o.mu);
}

void DrawSelectedBody(const Rect& wr) {
    const int32_t x = wr.l + kTextX;
    const Body* b = SelectedBody();
    const bool named = b && b->name[0];
    T(x, wr.t + kHeadingY,
      FormatText(kHeadingLen, L"Corps sélectionné%ls%ls", named ? L" : " : L"", named ? b->name : L""), kBlack,
      fonts.fB);
    if (!b) {
        T(x, wr.t + kMassY, L"(aucun - outil Sélection)", kGrey, fonts.fN);
        return;
    }
    const double v = std::hypot(b->vx, b->vy);
    const double rs = 2 * world.G * b->m / (world.c * world.c);
    T(x, wr.t + kMassY,
      FormatText(kLineLen, L"m = %ls    q = %ls    %ls", FormatMeasure(L"%.1f", b->m).c_str(),
                 FormatMeasure(L"%+.1f", b->q).c_str(), b->blackHole ? L"[trou noir]" : L""),
      kBlack, fonts.fM);
    T(x, wr.t + kRadiusY,
      FormatText(kLineLen, L"R = %ls  dens.jeu = %ls %ls", FormatMeasure(L"%.1f", b->r).c_str(),
                 FormatMeasure(L"%.3g", GameDensity(b->m, b->r)).c_str(), b->fixed ? L"[fixe]" : L""),
      kBlack, fonts.fM);
    T(x, wr.t + kPosY,
      FormatText(kLineLen, L"pos (%ls ; %ls)  |v| = %ls", FormatMeasure(L"%.0f", b->x).c_str(),
                 FormatMeasure(L"%.0f", b->y).c_str(), FormatMeasure(L"%.1f", v).c_str()),
      kBlack, fonts.fM);
    T(x, wr.t + kTauY,
      FormatText(kLineLen, L"dtau/dt = %ls   rs = %ls", FormatMeasure(L"%.4f", ProperTimeRate(*b)).c_str(),
                 FormatMeasure(L"%.1f", rs).c_str()),
      kBlack, fonts.fM);
    T(x, wr.t + kOrbitY, OrbitText(*b), kBlack, fonts.fM);
    T(x, wr.t + kKeplerY, KeplerText(*b), kBlack, fonts.fM);
}

void DrawSeparator(const Rect& wr) {
    const int32_t y = wr.t + kSeparatorY;
    Fill({wr.l + kSeparatorInset, y, wr.r - kSeparatorInset, y + 1}, kShadow);
    Fill({wr.l + kSeparatorInset, y + 1, wr.r - kSeparatorInset, y + 2}, kWhite);
}

void DrawGlobals(const Rect& wr) {
    const int32_t x = wr.l + kTextX;
    const Stat& s = lab.stats;
    T(x, wr.t + kGlobalHeadY, L"Grandeurs globales", kBlack, fonts.fB);
    T(x, wr.t + kCountY,
      FormatText(kLineLen, L"corps %-4d  t = %ls s", int(world.bodies.size()), FormatMeasure(L"%.2f", world.t).c_str()),
      kBlack, fonts.fM);
    T(x, wr.t + kEnergiesY,
      FormatText(kLineLen, L"Ec %ls  Ep %ls", FormatMeasure(L"%+.3e", s.ek).c_str(),
                 FormatMeasure(L"%+.3e", s.ep).c_str()),
      kBlack, fonts.fM);
    T(x, wr.t + kTotalY,
      FormatText(kLineLen, L"E  %ls  derive %ls%%", FormatMeasure(L"%+.3e", s.e).c_str(),
                 FormatMeasure(L"%+.3f", EnergyDriftPercent()).c_str()),
      kBlack, fonts.fM);
    T(x, wr.t + kMomentaY,
      FormatText(kLineLen, L"L  %ls  |P| %ls", FormatMeasure(L"%+.3e", s.L).c_str(),
                 FormatMeasure(L"%.2e", std::hypot(s.px, s.py)).c_str()),
      kBlack, fonts.fM);
    T(x, wr.t + kMethodY,
      FormatText(kLineLen, L"%ls  dt = %ls", IntegratorName(world.integrator).c_str(),
                 FormatMeasure(L"%.3g ms", StepTime(world.timeScale) * 1000).c_str()),
      kBlack, fonts.fM);
}

// --- the graph ---

GraphView shownGraph;

struct Span {
    double t0 = 0, t1 = 1;
    bool Holds(double t) const { return t >= t0 && t <= t1; }
};

// The whole run (with the ghost), or its last seconds; never less than a second, so a new run
// has an axis too.
Span GraphSpan() {
    const RunCurve& c = energyRun.curve;
    const RunCurve& g = energyRun.ghost;
    double end = RunEnd(c);
    if (lab.graphRecent) return {end - kGraphRecentSpan, end};
    double start = c.t0;
    if (HasCurve(g)) {
        start = std::min(start, RunStart(g));
        end = std::max(end, RunEnd(g));
    }
    return {start, std::max(end, start + kMinSpan)};
}

int32_t PlotX(const Rect& plot, const Span& span, double t) {
    return plot.l + 1 + int32_t(std::floor((t - span.t0) / (span.t1 - span.t0) * (plot.W() - 3)));
}

// Height of a value within the range, 0 bottom to 1 top. A run that blew up
// (infinite or not-a-number energies) is held just outside the plot, where the clip hides it.
double PlotFraction(double value, double lo, double hi) {
    const double u = (value - lo) / (hi - lo);
    if (!(u >= -1)) return -1;
    return u > 2 ? 2 : u;
}

int32_t PlotY(const Rect& plot, double value, double lo, double hi) {
    return plot.b - 2 - int32_t(std::floor(PlotFraction(value, lo, hi) * (plot.H() - 4)));
}

// One quantity of a point; NaN where the point does not have it.
using Quantity = double (*)(const RunCurve&, const RunPoint&);
double TotalOf(const RunCurve&, const RunPoint& p) { return p.ek + p.ep; }
double KineticOf(const RunCurve&, const RunPoint& p) { return p.ek; }
double PotentialOf(const RunCurve&, const RunPoint& p) { return p.ep; }
double DriftOf(const RunCurve& c, const RunPoint& p) {
    if (!(std::abs(c.e0) > kNoReference)) return 0;
    return (p.ek + p.ep - c.e0) / std::abs(c.e0) * 100;
}
// The log scale's value: the drift's size, held to the scale's ends so that zero sits at the bottom.
double LogDriftOf(const RunCurve& c, const RunPoint& p) {
    const double d = std::abs(DriftOf(c, p));
    return std::log10(std::clamp(d, kLogLow, kLogHigh));
}
double DistanceOf(const RunCurve&, const RunPoint& p) { return p.bodyId == lab.selId ? p.dist : NAN; }
double SpeedOf(const RunCurve&, const RunPoint& p) { return p.bodyId == lab.selId ? p.speed : NAN; }

// Lowest and highest finite value of q over the points in the span.
void Extent(const RunCurve& c, Quantity q, const Span& span, double& lo, double& hi) {
    VisitRun(c, [&](const RunPoint& p) {
        const double v = q(c, p);
        if (!span.Holds(p.t) || !std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    });
}

// The polyline of q over the span, thinned to at most four points per pixel column (first,
// lowest, highest, last), so that a long run costs what the plot's width costs.
std::vector<Pt> linePts;
void PlotCurve(const Rect& plot, const Span& span, const RunCurve& c, Quantity q, double lo, double hi,
               uint32_t colour) {
    linePts.clear();
    int32_t column = INT32_MIN, top = 0, bottom = 0, last = 0;
    auto flush = [&] {
        if (column == INT32_MIN) return;
        for (int32_t y : {top, bottom, last})
            if (linePts.back().y != y || linePts.back().x != column) linePts.push_back({column, y});
    };
    VisitRun(c, [&](const RunPoint& p) {
        const double v = q(c, p);
        if (!span.Holds(p.t) || std::isnan(v)) return;
        const int32_t x = PlotX(plot, span, p.t), y = PlotY(plot, v, lo, hi);
        if (x != column) {
            flush();
            column = x;
            top = bottom = last = y;
            linePts.push_back({x, y});
            return;
        }
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        last = y;
    });
    flush();
    if (linePts.size() >= 2) Polyline(linePts.data(), int32_t(linePts.size()), Pen{colour, 1, false});
}

// A step of 1, 2 or 5 times a power of ten giving at most `most` intervals over `width`.
double NiceStep(double width, int32_t most) {
    const double raw = width / std::max(most, 1);
    const double decade = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * decade >= raw) return m * decade;
    return 10 * decade;
}

// Vertical guides at round times, labelled in seconds under the frame.
void DrawTimeAxis(const Rect& plot, const Span& span, const Rect& frame) {
    const double step = NiceStep(span.t1 - span.t0, std::max(1, plot.W() / kTickSpacing));
    for (double t = std::ceil(span.t0 / step) * step; t <= span.t1 + step * 1e-9; t += step) {
        const int32_t x = PlotX(plot, span, t);
        Fill({x, plot.t, x + 1, plot.b}, kGuide);
        const std::wstring label = FormatMeasure(L"%g s", std::abs(t) < step * 1e-6 ? 0 : t);
        const int32_t w = TextWidth(label, fonts.fN);
        const int32_t at = std::clamp(x - w / 2, frame.l, frame.r - w);
        T(at, frame.b + 1, label, kBlack, fonts.fN);
    }
}

// Where the simulation changed the number of bodies: a dotted line across the plot.
void DrawEvents(const Rect& plot, const Span& span) {
    for (const RunEvent& e : energyRun.events) {
        if (!span.Holds(e.t)) continue;
        const int32_t x = PlotX(plot, span, e.t);
        for (int32_t y = plot.t; y < plot.b; y += 4) Fill({x, y, x + 1, y + 2}, kEventInk);
    }
}

void CornerLabels(const Rect& plot, const std::wstring& top, const std::wstring& bottom) {
    T(plot.l + kBoundX, plot.t + 1, top, kBoundInk, fonts.fN);
    T(plot.l + kBoundX, plot.b - kBoundUp, bottom, kBoundInk, fonts.fN);
}

// Largest |drift| over the span, rounded up to the scale's next 1, 2, 5 step, at least kDriftMinBound.
double DriftBound(const Span& span) {
    double lo = 0, hi = 0;
    Extent(energyRun.curve, DriftOf, span, lo, hi);
    if (HasCurve(energyRun.ghost)) Extent(energyRun.ghost, DriftOf, span, lo, hi);
    const double largest = std::max(-lo, hi);
    for (double decade = kDriftMinBound; decade < 1e300; decade *= 10)
        for (double step : kDriftSteps)
            if (!(decade * step < largest)) return decade * step;
    return 1e300;
}

// 10^d percent: "100 %", "0.01 %", then "1e-6 %" below a thousandth.
std::wstring DecadeLabel(int32_t d) {
    return d >= -3 ? FormatMeasure(L"%g %%", std::pow(10.0, d)) : FormatText(kLineLen, L"1e%d %%", d);
}

void DrawDriftScale(const Rect& plot, double& lo, double& hi, const Span& span) {
    if (lab.graphLog) {
        lo = std::log10(kLogLow);
        hi = std::log10(kLogHigh);
        for (int32_t d = int32_t(lo); d <= int32_t(hi); ++d) {
            const int32_t y = PlotY(plot, d, lo, hi);
            Fill({plot.l, y, plot.r, y + 1}, kGuide);
            if ((int32_t(hi) - d) % kLogLabelEvery) continue;
            T(plot.l + kBoundX, std::clamp(y - kLabelHalfH, plot.t + 1, plot.b - kBoundUp), DecadeLabel(d), kBoundInk,
              fonts.fN);
        }
        return;
    }
    hi = DriftBound(span);
    lo = -hi;
    const int32_t zeroY = PlotY(plot, 0, lo, hi);
    Fill({plot.l, zeroY, plot.r, zeroY + 1}, kZeroLine);
    CornerLabels(plot, FormatMeasure(L"+%.3g %%", hi), FormatMeasure(L"-%.3g %%", hi));
}

// A range for values lo..hi: a flat one gets ±1 around its value, an empty one 0..1.
void Widen(double& lo, double& hi) {
    if (lo > hi) {
        lo = 0;
        hi = 1;
    }
    if (hi - lo < 1e-9 * (std::abs(hi) + 1)) {
        hi += 1;
        lo -= 1;
    }
}

struct GraphCurve {
    Quantity q;
    uint32_t pen;
};

// The curves of the graph shown: the energies share one scale; the body's quantities run from 0.
void DrawCurves(const Rect& plot, const Span& span) {
    const RunCurve& c = energyRun.curve;
    const RunCurve& g = energyRun.ghost;
    const bool ghost = HasCurve(g);
    double lo = 1e300, hi = -1e300;
    const GraphCurve energies[3] = {{TotalOf, kTotalPen}, {KineticOf, kKineticPen}, {PotentialOf, kPotentialPen}};
    const GraphCurve drift{lab.graphLog ? LogDriftOf : DriftOf, kDriftPen};
    const GraphCurve body{lab.monitorGraph == kGraphDistance ? DistanceOf : SpeedOf, kBodyPen};
    const GraphCurve* first = energies;
    int32_t count = 3;
    if (lab.monitorGraph == kGraphDrift) {
        DrawDriftScale(plot, lo, hi, span);
        first = &drift;
        count = 1;
    } else if (lab.monitorGraph == kGraphEnergies) {
        for (const GraphCurve& k : energies) Extent(c, k.q, span, lo, hi);
        if (ghost) Extent(g, TotalOf, span, lo, hi);
        Widen(lo, hi);
        CornerLabels(plot, FormatMeasure(L"%.3g", hi), FormatMeasure(L"%.3g", lo));
    } else {
        first = &body;
        count = 1;
        Extent(c, body.q, span, lo, hi);
        if (ghost) Extent(g, body.q, span, lo, hi);
        if (lo > hi) {
            T(plot.l + kBoundX, plot.t + plot.H() / 2 - kLabelHalfH, L"(aucun corps sélectionné)", kBoundInk, fonts.fN);
            return;
        }
        lo = 0;
        Widen(lo, hi);
        const wchar_t* unit = lab.monitorGraph == kGraphDistance ? L"%.4g px" : L"%.4g px/s";
        CornerLabels(plot, FormatMeasure(unit, hi), FormatMeasure(unit, 0));
    }
    if (ghost) PlotCurve(plot, span, g, first->q, lo, hi, kGhostPen);
    for (int32_t i = 0; i < count; ++i) PlotCurve(plot, span, c, first[i].q, lo, hi, first[i].pen);
}

std::wstring MethodLabel(const RunCurve& c) {
    return std::wstring(kShortIntegrators[std::clamp(c.integrator, 0, 3)]) + L", dt = " +
           FormatMeasure(L"%.3g ms", c.dt * 1000);
}

// The first legend line: what the curves are, the drift's reference and the marked changes.
void DrawLegend(const Rect& wr) {
    const int32_t y = wr.b - kLegendY;
    if (lab.monitorGraph == kGraphEnergies) {
        for (const LegendItem& item : kLegend) T(wr.l + item.x, y, item.text, item.colour, fonts.fN);
    } else if (lab.monitorGraph == kGraphDrift) {
        const std::wstring text = (lab.graphLog ? L"|E-E0|/|E0| depuis t = " : L"(E-E0)/|E0| depuis t = ") +
                                  FormatMeasure(L"%.2f s", energyRun.curve.t0);
        T(wr.l + kGraphSide, y, text, kDriftInk, fonts.fN);
        if (!energyRun.events.empty()) {
            const int32_t n = int32_t(energyRun.events.size());
            T(wr.l + kGraphSide + TextWidth(text, fonts.fN) + kLegendGap, y,
              FormatText(kLineLen, L"¦ %d fusion%ls/départ%ls", n, n > 1 ? L"s" : L"", n > 1 ? L"s" : L""),
              kEventLegendInk, fonts.fN);
        }
    } else {
        const Body* b = SelectedBody();
        const std::wstring what =
            lab.monitorGraph == kGraphDistance ? L"Distance à la référence de l'orbite" : L"Vitesse |v|";
        T(wr.l + kGraphSide, y, b ? what + L" : " + BodyLabel(*b) : what, kBodyInk, fonts.fN);
    }
    // The second line: the method of each curve, the ghost's after the current one's.
    const int32_t y2 = wr.b - kMethodLegendY;
    const std::wstring now = MethodLabel(energyRun.curve);
    T(wr.l + kGraphSide, y2, now, kBlack, fonts.fN);
    if (HasCurve(energyRun.ghost))
        T(wr.l + kGraphSide + TextWidth(now, fonts.fN) + kLegendGap, y2, L"fantôme : " + MethodLabel(energyRun.ghost),
          kGhostInk, fonts.fN);
}

// The row of choices over the plot: the quantity, the span and the drift's scale.
void DrawGraphChoices(const Rect& wr) {
    int32_t x = wr.l + kGraphSide;
    const int32_t y = wr.t + kChoicesY;
    auto button = [&](const wchar_t* label, bool pressed, bool enabled, int32_t gap) {
        const int32_t w = TextWidth(label, fonts.fN) + kButtonPad;
        const bool hit = Button({x, y, x + w, y + kButtonH}, label, enabled, pressed);
        x += w + gap;
        return hit;
    };
    for (int32_t k = 0; k < kGraphKinds; ++k)
        if (button(kKindLabels[k], lab.monitorGraph == k, true, k + 1 < kGraphKinds ? kButtonGap : kGroupGap))
            lab.monitorGraph = k;
    if (button(L"Tout", !lab.graphRecent, true, kButtonGap)) lab.graphRecent = false;
    if (button(L"10 s", lab.graphRecent, true, kGroupGap)) lab.graphRecent = true;
    if (button(L"log", lab.graphLog, lab.monitorGraph == kGraphDrift, 0)) ToggleGraphLog();
}

// A click on the plot switches between the energies and the drift.
void HandleGraphClick(const Rect& frame) {
    if (!in.lPress || !Hover(frame)) return;
    in.lPress = false;
    ToggleMonitorGraph();
}

void DrawGraph(const Rect& wr) {
    shownGraph = GraphView{};
    const Rect frame{wr.l + kGraphSide, wr.t + kGraphTop, wr.r - kGraphSide, wr.b - kGraphBottom};
    if (frame.H() <= kGraphMinPlotH) return;
    DrawGraphChoices(wr);
    HandleGraphClick(frame);
    Bevel(frame, 1);
    const Rect plot = Inset(frame, 2, 2, 2, 2);
    Fill(plot, kBlack);
    const Span span = GraphSpan();
    const Rect keep = drawing.clip;
    DrawTimeAxis(plot, span, frame);
    SetClip({std::max(plot.l, keep.l), std::max(plot.t, keep.t), std::min(plot.r, keep.r), std::min(plot.b, keep.b)});
    for (int32_t y = plot.t + kGuideStep; y < plot.b && !(lab.monitorGraph == kGraphDrift && lab.graphLog);
         y += kGuideStep)
        Fill({plot.l, y, plot.r, y + 1}, kGuide);
    DrawEvents(plot, span);
    DrawCurves(plot, span);
    SetClip(keep);
    DrawLegend(wr);
    shownGraph = {plot, span.t0, span.t1};
}

OrbitElements SelectedOrbit() {
    const Body* b = SelectedBody();
    return b ? OrbitAround(world, *b, SelectedReference(*b)) : OrbitElements{};
}

}  // namespace

double PotentialAt(const Body& b) {
    const double soft2 = world.softening * world.softening;
    double phi = 0;
    for (const Body& o : world.bodies) {
        if (o.id == b.id) continue;
        const double dx = o.x - b.x, dy = o.y - b.y;
        phi += world.G * o.m / std::sqrt(dx * dx + dy * dy + soft2);
    }
    return phi;
}

double ProperTimeRate(const Body& b) {
    const double c2 = world.c * world.c;
    const double v2 = b.vx * b.vx + b.vy * b.vy;
    const double f = 1 - 2 * PotentialAt(b) / c2 - v2 / c2;
    return f > 0 ? std::sqrt(f) : 0;
}

double DriftPercentOf(double e) {
    const Stat& s = lab.stats;
    if (!s.hasRef || !(std::abs(s.e0) > kNoReference)) return 0;
    return (e - s.e0) / std::abs(s.e0) * 100;
}

double EnergyDriftPercent() { return DriftPercentOf(lab.stats.e); }

void ToggleGraphLog() {
    lab.graphLog = !lab.graphLog;
    lab.monitorGraph = kGraphDrift;
    if (!windowTable.wins[kWinMonitor].open) OpenWin(kWinMonitor);
}

void MeasureSelected(RunPoint& p) {
    const Body* b = SelectedBody();
    p.bodyId = b ? b->id : 0;
    if (!b) return;
    p.speed = std::hypot(b->vx, b->vy);
    const OrbitReference ref = SelectedReference(*b);
    p.dist = ref.id ? std::hypot(b->x - ref.x, b->y - ref.y) : NAN;
}

void ToggleMonitorGraph() {
    lab.monitorGraph = lab.monitorGraph == kGraphDrift ? kGraphEnergies : kGraphDrift;
    if (lab.monitorGraph == kGraphDrift && !windowTable.wins[kWinMonitor].open) OpenWin(kWinMonitor);
}

void DrawMonitor(Win& w) {
    const Rect wr = w.rect;
    DrawSelectedBody(wr);
    DrawSeparator(wr);
    DrawGlobals(wr);
    DrawGraph(wr);
}

void ResetMonitor() {
    turnClock = TurnClock{};
    shownGraph = GraphView{};
}

void TimeSelectedTurn() {
    const Body* b = SelectedBody();
    if (!b) {
        turnClock = TurnClock{};
        return;
    }
    TimeTurn(turnClock, world, *b, SelectedReference(*b));
}

double MeasuredTurn() {
    const Body* b = SelectedBody();
    return b && turnClock.bodyId == b->id ? turnClock.lastTurn : 0;
}

void CycleOrbitReference() {
    const Body* b = SelectedBody();
    if (!b) {
        lab.orbitRefId = 0;
        return;
    }
    // The other bodies by the pull they exert, strongest first; after the last comes the automatic choice.
    std::vector<std::pair<double, int32_t>> order;
    for (const Body& o : world.bodies) {
        const double d2 = (o.x - b->x) * (o.x - b->x) + (o.y - b->y) * (o.y - b->y);
        if (o.id != b->id && d2 > 0) order.push_back({-o.m / d2, o.id});
    }
    std::sort(order.begin(), order.end());
    const int32_t current = ChosenFor(*b);
    int32_t next = order.empty() ? 0 : order.front().second;
    for (size_t i = 0; i < order.size(); ++i)
        if (current && order[i].second == current) next = i + 1 < order.size() ? order[i + 1].second : 0;
    lab.orbitRefId = next;
    lab.orbitRefOf = b->id;
}

GraphView ShownGraph() {
    const Win& w = windowTable.wins[kWinMonitor];
    return w.open && !w.minimized ? shownGraph : GraphView{};
}

void DumpMonitor(DumpOut& out) {
    out.Key("monitorGraph").Int(lab.monitorGraph);
    const GraphView g = ShownGraph();
    out.Key("graph")
        .Int(lab.monitorGraph)
        .Int(g.plot.l)
        .Int(g.plot.t)
        .Int(g.plot.r)
        .Int(g.plot.b)
        .Num(g.t0)
        .Num(g.t1)
        .Flag(lab.graphLog);
    const OrbitElements o = SelectedOrbit();
    if (!o.closed) {
        out.Key("orbit").Int(0).Num(0).Num(0).Num(0).Num(0);
        return;
    }
    out.Key("orbit").Int(o.refId).Num(o.a).Num(o.e).Num(o.period).Num(MeasuredTurn());
}
