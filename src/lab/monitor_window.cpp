#include "lab/monitor_window.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "desktop/windows.h"
#include "kit/kit.h"
#include "kit/text_format.h"
#include "session/state.h"

namespace {

constexpr int32_t kLineLen = 161;     // formatted lines: 160 characters at most
constexpr int32_t kHeadingLen = 61;   // the heading: 60
constexpr double kNoReference = 1e-9; // |e0| at or below this gives no meaningful percentage

// Text lines, from the window's top; all at the same left offset.
constexpr int32_t kTextX = 12;
constexpr int32_t kHeadingY = 29, kMassY = 45, kRadiusY = 59, kPosY = 73, kTauY = 87;
constexpr int32_t kSeparatorY = 107, kSeparatorInset = 8;
constexpr int32_t kGlobalHeadY = 115, kCountY = 131, kEnergiesY = 145, kTotalY = 159, kMomentaY = 173;

// Graph: a sunken frame from (10, 191) to (−10, −24) and the plot 2 px inside it.
constexpr int32_t kGraphTop = 191, kGraphSide = 10, kGraphBottom = 24, kGraphMinPlotH = 30;
constexpr int32_t kGuideStep = 15;
constexpr int32_t kLegendY = 21;

constexpr uint32_t kGrey = Rgb(128, 128, 128);
constexpr uint32_t kGuide = Rgb(0, 70, 0);

struct Curve {
    const double* ring;
    uint32_t pen;
};
struct LegendItem {
    int32_t x;
    const wchar_t* text;
    uint32_t colour;
};
constexpr LegendItem kLegend[3] = {{10, L"E totale", Rgb(0, 140, 0)},
                                   {76, L"E cinétique", Rgb(200, 0, 0)},
                                   {160, L"E potentielle", Rgb(0, 110, 190)}};

const Body* SelectedBody() {
    for (const Body& b : world.bodies)
        if (b.id == selId) return &b;
    return nullptr;
}

// --- text blocks ---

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
      FormatText(kLineLen, L"m = %.1f    q = %+.1f    %ls", b->m, b->q, b->blackHole ? L"[trou noir]" : L""), kBlack,
      fM);
    T(x, wr.t + kRadiusY,
      FormatText(kLineLen, L"R = %.1f  dens.jeu = %.3g %ls", b->r, GameDensity(b->m, b->r), b->fixed ? L"[fixe]" : L""),
      kBlack, fM);
    T(x, wr.t + kPosY, FormatText(kLineLen, L"pos (%.0f ; %.0f)  |v| = %.1f", b->x, b->y, v), kBlack, fM);
    T(x, wr.t + kTauY, FormatText(kLineLen, L"dtau/dt = %.4f   rs = %.1f", ProperTimeRate(*b), rs), kBlack, fM);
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
    T(x, wr.t + kCountY, FormatText(kLineLen, L"corps %-4d  t = %.2f s", int(world.bodies.size()), world.t), kBlack, fM);
    T(x, wr.t + kEnergiesY, FormatText(kLineLen, L"Ec %+.3e  Ep %+.3e", s.ek, s.ep), kBlack, fM);
    T(x, wr.t + kTotalY, FormatText(kLineLen, L"E  %+.3e  derive %+.3f%%", s.e, EnergyDriftPercent()), kBlack, fM);
    T(x, wr.t + kMomentaY, FormatText(kLineLen, L"L  %+.3e  |P| %.2e", s.L, std::hypot(s.px, s.py)), kBlack, fM);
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

// Height of a value within the range, 0 bottom to 1 top. A run that blew up
// (infinite or not-a-number energies) is held just outside the plot, where the clip hides it.
double PlotFraction(double value, double lo, double hi) {
    const double u = (value - lo) / (hi - lo);
    if (!(u >= -1)) return -1;
    return u > 2 ? 2 : u;
}

void DrawCurves(const Rect& plot) {
    double lo = 0, hi = 0;
    SeriesRange(lo, hi);
    const Curve curves[3] = {{stats.seriesE, Rgb(0, 255, 0)},
                             {stats.seriesEk, Rgb(255, 80, 80)},
                             {stats.seriesEp, Rgb(80, 200, 255)}};
    const int32_t n = stats.seriesCount;
    const Rect keep = g_clip;
    SetClip({std::max(plot.l, keep.l), std::max(plot.t, keep.t), std::min(plot.r, keep.r), std::min(plot.b, keep.b)});
    Pt pts[kSeriesLen];
    for (const Curve& c : curves) {
        for (int32_t i = 0; i < n; ++i) {
            pts[i].x = plot.l + 1 + (i + kSeriesLen - n) * (plot.W() - 2) / (kSeriesLen - 1);
            pts[i].y = plot.b - 2 - int32_t(std::floor(PlotFraction(c.ring[SampleIndex(i)], lo, hi) * (plot.H() - 4)));
        }
        Polyline(pts, n, Pen{c.pen, 1, false});
    }
    SetClip(keep);
}

void DrawEnergyGraph(const Rect& wr) {
    const Rect frame{wr.l + kGraphSide, wr.t + kGraphTop, wr.r - kGraphSide, wr.b - kGraphBottom};
    if (frame.H() <= kGraphMinPlotH) return;
    Bevel(frame, 1);
    const Rect plot = Inset(frame, 2, 2, 2, 2);
    Fill(plot, kBlack);
    for (int32_t y = plot.t + kGuideStep; y < plot.b; y += kGuideStep) Fill({plot.l, y, plot.r, y + 1}, kGuide);
    if (stats.seriesCount > 1) DrawCurves(plot);
    for (const LegendItem& item : kLegend) T(wr.l + item.x, wr.b - kLegendY, item.text, item.colour, fN);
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

double EnergyDriftPercent() {
    const Stat& s = stats;
    if (!s.hasRef || !(std::abs(s.e0) > kNoReference)) return 0;
    return (s.e - s.e0) / std::abs(s.e0) * 100;
}

void DrawMonitor(Win& w) {
    const Rect wr = w.rect;
    DrawSelectedBody(wr);
    DrawSeparator(wr);
    DrawGlobals(wr);
    DrawEnergyGraph(wr);
}

void InstallMonitorWindow() { winContents[kWinMonitor] = DrawMonitor; }
