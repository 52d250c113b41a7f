// The run's measurements for the Monitor's graph: samples in simulated time from the start
// of the run, thinned as the run grows so that any length costs the same, the latest
// seconds kept at full resolution, the curve of the previous method kept as a ghost, and
// the instants where the simulation changed the number of bodies.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

constexpr int32_t kRunPoints = 1024;    // thinned points kept for the whole run: 3 or more per pixel of the plot
constexpr int32_t kRecentPoints = 640;  // latest points kept as sampled: 10 s at 60 frames/s and more
constexpr int32_t kRunEvents = 256;     // body count changes remembered
constexpr double kGhostMinSpan = 0.5;   // s: a shorter curve (a slider being dragged) leaves the ghost as it is

struct RunPoint {
    double t = 0;                // simulated time, s
    double ek = 0, ep = 0;       // kinetic and potential energy
    double dist = 0, speed = 0;  // the selected body's distance to its orbit's reference (px) and speed (px/s)
    int32_t bodyId = 0;          // the body dist and speed belong to, 0: none
};

// One method's curve: its points, oldest first, and what made them.
struct RunCurve {
    std::vector<RunPoint> points;  // thinned: at least `spacing` apart, the newest always last
    std::deque<RunPoint> recent;   // the latest points as sampled, after points' newest
    double spacing = 0;            // doubles each time `points` is halved
    double e0 = 0;                 // the run's reference energy
    double t0 = 0;                 // when the run started, s
    int32_t integrator = 0;
    double dt = 0;  // the time step, s
};

// The simulation changed the number of bodies (a merge, an escape) at time t.
struct RunEvent {
    double t = 0;
    int32_t before = 0, after = 0;
};

struct EnergyRun {
    RunCurve curve;  // the run's current method
    RunCurve ghost;  // the previous method's curve; no points: none
    std::vector<RunEvent> events;
};
extern EnergyRun energyRun;

// A new run from `first`: the curve restarts with reference energy e0, the events are forgotten,
// the ghost stays so that a run can be compared with the previous method's.
void StartRun(const RunPoint& first, double e0, int32_t integrator, double dt);
// Another integrator or time step in the same run: the curve so far becomes the ghost (when it
// spans kGhostMinSpan at least) and the new method's curve goes on from its last point.
void ChangeMethod(int32_t integrator, double dt);
// Appends a point later than the newest; an earlier or equal time changes nothing.
void AddRunPoint(const RunPoint& p);
// Time went back to t (a step back): forgets the points and events after it.
void CutRunBack(double t);
// The simulation changed the number of bodies at time t.
void MarkRunEvent(double t, int32_t before, int32_t after);
// The curve's points, oldest first, thinned ones then the recent ones, by calling `visit` on each.
template <class F>
void VisitRun(const RunCurve& c, F&& visit) {
    const double recentFrom = c.recent.empty() ? 1e300 : c.recent.front().t;
    for (const RunPoint& p : c.points)
        if (p.t < recentFrom) visit(p);
    for (const RunPoint& p : c.recent) visit(p);
}
// The newest point's time, or the run's start without points.
double RunEnd(const RunCurve& c);
// The oldest point's time, or the run's start without points.
double RunStart(const RunCurve& c);
bool HasCurve(const RunCurve& c);

void ResetEnergyRun();
