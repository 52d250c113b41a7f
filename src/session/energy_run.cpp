/*
 * Records the run's samples into energyRun. StartRun clears the curve and events, then AddRunPoint
 * feeds each later sample through Append. Append thins `points` by halving once it reaches
 * kRunPoints, while `recent` keeps the last kRecentPoints as sampled. ChangeMethod copies a long
 * enough curve into the ghost and goes on from its last point. CutRunBack trims what lies after a
 * step back.
 */
#include "session/energy_run.h"

#include <cstddef>

EnergyRun energyRun;

namespace {

// Keeps every other point and the newest, and asks twice the spacing from now on.
void Halve(RunCurve& c) {
    std::vector<RunPoint>& p = c.points;
    const RunPoint newest = p.back();
    const double span = newest.t - p.front().t;
    std::size_t kept = 0;
    // With 1024 points, indices 0, 2, …, 1022 stay (512), and the newest, at index 1023, is put
    // back below, giving 513.
    for (std::size_t i = 0; i + 1 < p.size(); i += 2) p[kept++] = p[i];
    p.resize(kept);
    p.push_back(newest);
    // The first halving derives the spacing from the span: 10 s over 1024 points asks 2 × 10 /
    // 1024, about 0.02 s.
    c.spacing = c.spacing > 0 ? 2 * c.spacing : 2 * span / kRunPoints;
}

void Append(RunCurve& c, const RunPoint& q) {
    std::vector<RunPoint>& p = c.points;
    // The newest point moves forward until it is a spacing past the one before it.
    if (p.size() >= 2 && q.t - p[p.size() - 2].t < c.spacing)
        p.back() = q;
    else
        p.push_back(q);
    if (int32_t(p.size()) >= kRunPoints) Halve(c);
    c.recent.push_back(q);
    if (int32_t(c.recent.size()) > kRecentPoints) c.recent.pop_front();
}

}  // namespace

void StartRun(const RunPoint& first, double e0, int32_t integrator, double dt) {
    RunCurve& c = energyRun.curve;
    c.points.clear();
    c.recent.clear();
    c.spacing = 0;
    c.e0 = e0;
    c.t0 = first.t;
    c.integrator = integrator;
    c.dt = dt;
    energyRun.events.clear();
    Append(c, first);
}

void ChangeMethod(int32_t integrator, double dt) {
    RunCurve& c = energyRun.curve;
    if (RunEnd(c) - RunStart(c) >= kGhostMinSpan) {
        const RunPoint last = c.recent.empty() ? c.points.back() : c.recent.back();
        energyRun.ghost = c;
        c.points.assign(1, last);
        c.recent.assign(1, last);
        c.spacing = 0;
    }
    c.integrator = integrator;
    c.dt = dt;
}

void AddRunPoint(const RunPoint& p) {
    RunCurve& c = energyRun.curve;
    // The first point is always taken; after it, a time not past RunEnd is ignored.
    if (!c.points.empty() && !(p.t > RunEnd(c))) return;
    Append(c, p);
}

void CutRunBack(double t) {
    RunCurve& c = energyRun.curve;
    while (c.points.size() > 1 && c.points.back().t > t) c.points.pop_back();
    while (!c.recent.empty() && c.recent.back().t > t) c.recent.pop_back();
    std::vector<RunEvent>& ev = energyRun.events;
    while (!ev.empty() && ev.back().t > t) ev.pop_back();
}

void MarkRunEvent(double t, int32_t before, int32_t after) {
    std::vector<RunEvent>& ev = energyRun.events;
    // Past kRunEvents, later events are dropped and earlier ones kept.
    if (int32_t(ev.size()) < kRunEvents) ev.push_back({t, before, after});
}

double RunEnd(const RunCurve& c) {
    if (!c.recent.empty()) return c.recent.back().t;
    return c.points.empty() ? c.t0 : c.points.back().t;
}

double RunStart(const RunCurve& c) { return c.points.empty() ? c.t0 : c.points.front().t; }

bool HasCurve(const RunCurve& c) { return c.points.size() + c.recent.size() >= 2; }

void ResetEnergyRun() { energyRun = EnergyRun{}; }
