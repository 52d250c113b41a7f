#include "lab/monitor_window.h"

#include <algorithm>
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
#include "session/state.h"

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

// Graph: a sunken frame from (10, 213) to (−10, −24) and the plot 2 px inside it.
constexpr int32_t kGraphTop = 213, kGraphSide = 10, kGraphBottom = 24, kGraphMinPlotH = 30;
constexpr int32_t kGuideStep = 15;
constexpr int32_t kLegendY = 21;

constexpr uint32_t kGrey = Rgb(128, 128, 128);
constexpr uint32_t kGuide = Rgb(0, 70, 0);

// The drift graph: a scale symmetric about 0 %, at least ±0.1 % so that a
// conserving integrator draws a flat line, widened in steps of 1, 2, 5.
constexpr double kDriftMinBound = 0.1;
constexpr double kDriftSteps[3] = {1, 2, 5};
constexpr uint32_t kDriftPen = Rgb(0, 255, 0);
constexpr uint32_t kZeroLine = Rgb(0, 130, 0);
constexpr uint32_t kBoundInk = Rgb(170, 170, 170);
constexpr int32_t kBoundX = 4, kBoundUp = 15;  // the bounds' texts, inside the plot's left corners

struct Curve {
    const double* ring;
    uint32_t pen;
};
struct LegendItem {
    int32_t x;
    const wchar_t* text;
    uint32_t colour;
};
constexpr LegendItem kLegend[3] = {
    {10, L"E totale", Rgb(0, 140, 0)}, {76, L"E cinétique", Rgb(200, 0, 0)}, {160, L"E potentielle", Rgb(0, 110, 190)}};
constexpr LegendItem kDriftLegend = {10, L"Dérive (E - E0) / |E0|, en %", Rgb(0, 140, 0)};

// --- text blocks ---

std::wstring BodyLabel(const Body& b) {
    return b.name[0] ? std::wstring(b.name) : FormatText(kLineLen, L"corps %d", int(b.id));
}

TurnClock turnClock;

// The user's choice holds for the body it was made for; another selection goes back to the automatic one.
int32_t ChosenFor(const Body& b) { return orbitRefOf == b.id ? orbitRefId : 0; }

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
      FormatText(kHeadingLen, L"Corps sélectionné%ls%ls", named ? L" : " : L"", named ? b->name : L""), kBlack, fB);
    if (!b) {
        T(x, wr.t + kMassY, L"(aucun - outil Sélection)", kGrey, fN);
        return;
    }
    const double v = std::hypot(b->vx, b->vy);
    const double rs = 2 * world.G * b->m / (world.c * world.c);
    T(x, wr.t + kMassY,
      FormatText(kLineLen, L"m = %ls    q = %ls    %ls", FormatMeasure(L"%.1f", b->m).c_str(),
                 FormatMeasure(L"%+.1f", b->q).c_str(), b->blackHole ? L"[trou noir]" : L""),
      kBlack, fM);
    T(x, wr.t + kRadiusY,
      FormatText(kLineLen, L"R = %ls  dens.jeu = %ls %ls", FormatMeasure(L"%.1f", b->r).c_str(),
                 FormatMeasure(L"%.3g", GameDensity(b->m, b->r)).c_str(), b->fixed ? L"[fixe]" : L""),
      kBlack, fM);
    T(x, wr.t + kPosY,
      FormatText(kLineLen, L"pos (%ls ; %ls)  |v| = %ls", FormatMeasure(L"%.0f", b->x).c_str(),
                 FormatMeasure(L"%.0f", b->y).c_str(), FormatMeasure(L"%.1f", v).c_str()),
      kBlack, fM);
    T(x, wr.t + kTauY,
      FormatText(kLineLen, L"dtau/dt = %ls   rs = %ls", FormatMeasure(L"%.4f", ProperTimeRate(*b)).c_str(),
                 FormatMeasure(L"%.1f", rs).c_str()),
      kBlack, fM);
    T(x, wr.t + kOrbitY, OrbitText(*b), kBlack, fM);
    T(x, wr.t + kKeplerY, KeplerText(*b), kBlack, fM);
}

void DrawSeparator(const Rect& wr) {
    const int32_t y = wr.t + kSeparatorY;
    Fill({wr.l + kSeparatorInset, y, wr.r - kSeparatorInset, y + 1}, kShadow);
    Fill({wr.l + kSeparatorInset, y + 1, wr.r - kSeparatorInset, y + 2}, kWhite);
}

void DrawGlobals(const Rect& wr) {
    const int32_t x = wr.l + kTextX;
    const Stat& s = stats;
    T(x, wr.t + kGlobalHeadY, L"Grandeurs globales", kBlack, fB);
    T(x, wr.t + kCountY,
      FormatText(kLineLen, L"corps %-4d  t = %ls s", int(world.bodies.size()), FormatMeasure(L"%.2f", world.t).c_str()),
      kBlack, fM);
    T(x, wr.t + kEnergiesY,
      FormatText(kLineLen, L"Ec %ls  Ep %ls", FormatMeasure(L"%+.3e", s.ek).c_str(),
                 FormatMeasure(L"%+.3e", s.ep).c_str()),
      kBlack, fM);
    T(x, wr.t + kTotalY,
      FormatText(kLineLen, L"E  %ls  derive %ls%%", FormatMeasure(L"%+.3e", s.e).c_str(),
                 FormatMeasure(L"%+.3f", EnergyDriftPercent()).c_str()),
      kBlack, fM);
    T(x, wr.t + kMomentaY,
      FormatText(kLineLen, L"L  %ls  |P| %ls", FormatMeasure(L"%+.3e", s.L).c_str(),
                 FormatMeasure(L"%.2e", std::hypot(s.px, s.py)).c_str()),
      kBlack, fM);
}

// --- energy graph ---

// Ring index of the i-th plotted sample, oldest first.
int32_t SampleIndex(int32_t i) { return (stats.seriesHead - stats.seriesCount + kSeriesLen + i) % kSeriesLen; }

// One scale for the three curves, so their heights compare; a flat series gets ±1 around its value.
void SeriesRange(double& lo, double& hi) {
    hi = -1e300;
    lo = 1e300;
    for (const double* ring : {stats.seriesE, stats.seriesEk, stats.seriesEp}) {
        for (int32_t i = 0; i < stats.seriesCount; ++i) {
            hi = std::max(hi, ring[i]);
            lo = std::min(lo, ring[i]);
        }
    }
    if (hi - lo < 1e-9 * (std::abs(hi) + 1)) {
        hi += 1;
        lo -= 1;
    }
}

// Largest |drift| of the plotted samples, rounded up to the scale's next step.
double DriftBound(const double* drift, int32_t n) {
    double largest = 0;
    for (int32_t i = 0; i < n; ++i)
        if (std::isfinite(drift[i])) largest = std::max(largest, std::abs(drift[i]));
    for (double decade = kDriftMinBound;; decade *= 10)
        for (double step : kDriftSteps)
            if (!(decade * step < largest)) return decade * step;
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

// values[0 .. n − 1], oldest first, the newest at the right edge.
void PlotValues(const Rect& plot, const double* values, int32_t n, double lo, double hi, uint32_t colour) {
    Pt pts[kSeriesLen];
    for (int32_t i = 0; i < n; ++i) {
        pts[i].x = plot.l + 1 + (i + kSeriesLen - n) * (plot.W() - 2) / (kSeriesLen - 1);
        pts[i].y = PlotY(plot, values[i], lo, hi);
    }
    Polyline(pts, n, Pen{colour, 1, false});
}

// The ring's samples, oldest first, through `map`.
void Unroll(const double* ring, double* out, double (*map)(double)) {
    for (int32_t i = 0; i < stats.seriesCount; ++i) out[i] = map(ring[SampleIndex(i)]);
}

double Same(double v) { return v; }

void ClipToPlot(const Rect& plot, const Rect& keep) {
    SetClip({std::max(plot.l, keep.l), std::max(plot.t, keep.t), std::min(plot.r, keep.r), std::min(plot.b, keep.b)});
}

void DrawCurves(const Rect& plot) {
    double lo = 0, hi = 0;
    SeriesRange(lo, hi);
    const Curve curves[3] = {
        {stats.seriesE, Rgb(0, 255, 0)}, {stats.seriesEk, Rgb(255, 80, 80)}, {stats.seriesEp, Rgb(80, 200, 255)}};
    const Rect keep = g_clip;
    ClipToPlot(plot, keep);
    double values[kSeriesLen];
    for (const Curve& c : curves) {
        Unroll(c.ring, values, Same);
        PlotValues(plot, values, stats.seriesCount, lo, hi, c.pen);
    }
    SetClip(keep);
}

// The relative drift of the total energy on its own symmetric scale, with the
// zero line and the bounds written in the plot's left corners.
void DrawDriftCurve(const Rect& plot) {
    double drift[kSeriesLen];
    Unroll(stats.seriesE, drift, DriftPercentOf);
    const double bound = DriftBound(drift, stats.seriesCount);
    const Rect keep = g_clip;
    ClipToPlot(plot, keep);
    const int32_t zeroY = PlotY(plot, 0, -bound, bound);
    Fill({plot.l, zeroY, plot.r, zeroY + 1}, kZeroLine);
    if (stats.seriesCount > 1) PlotValues(plot, drift, stats.seriesCount, -bound, bound, kDriftPen);
    T(plot.l + kBoundX, plot.t + 1, FormatMeasure(L"+%.3g %%", bound), kBoundInk, fN);
    T(plot.l + kBoundX, plot.b - kBoundUp, FormatMeasure(L"-%.3g %%", bound), kBoundInk, fN);
    SetClip(keep);
}

// A click on the graph switches between the energies and the drift.
void HandleGraphClick(const Rect& frame) {
    if (!in.lPress || !Hover(frame)) return;
    in.lPress = false;
    ToggleMonitorGraph();
}

void DrawEnergyGraph(const Rect& wr) {
    const Rect frame{wr.l + kGraphSide, wr.t + kGraphTop, wr.r - kGraphSide, wr.b - kGraphBottom};
    if (frame.H() <= kGraphMinPlotH) return;
    HandleGraphClick(frame);
    Bevel(frame, 1);
    const Rect plot = Inset(frame, 2, 2, 2, 2);
    Fill(plot, kBlack);
    for (int32_t y = plot.t + kGuideStep; y < plot.b; y += kGuideStep) Fill({plot.l, y, plot.r, y + 1}, kGuide);
    if (monitorGraph == kGraphDrift) {
        DrawDriftCurve(plot);
        T(wr.l + kDriftLegend.x, wr.b - kLegendY, kDriftLegend.text, kDriftLegend.colour, fN);
        return;
    }
    if (stats.seriesCount > 1) DrawCurves(plot);
    for (const LegendItem& item : kLegend) T(wr.l + item.x, wr.b - kLegendY, item.text, item.colour, fN);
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
    const Stat& s = stats;
    if (!s.hasRef || !(std::abs(s.e0) > kNoReference)) return 0;
    return (e - s.e0) / std::abs(s.e0) * 100;
}

double EnergyDriftPercent() { return DriftPercentOf(stats.e); }

void ToggleMonitorGraph() {
    monitorGraph = monitorGraph == kGraphDrift ? kGraphEnergies : kGraphDrift;
    if (monitorGraph == kGraphDrift && !wins[kWinMonitor].open) OpenWin(kWinMonitor);
}

void DrawMonitor(Win& w) {
    const Rect wr = w.rect;
    DrawSelectedBody(wr);
    DrawSeparator(wr);
    DrawGlobals(wr);
    DrawEnergyGraph(wr);
}

void ResetMonitor() { turnClock = TurnClock{}; }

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
        orbitRefId = 0;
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
    orbitRefId = next;
    orbitRefOf = b->id;
}

void DumpMonitor(DumpOut& out) {
    out.Key("monitorGraph").Int(monitorGraph);
    const OrbitElements o = SelectedOrbit();
    if (!o.closed) {
        out.Key("orbit").Int(0).Num(0).Num(0).Num(0).Num(0);
        return;
    }
    out.Key("orbit").Int(o.refId).Num(o.a).Num(o.e).Num(o.period).Num(MeasuredTurn());
}
