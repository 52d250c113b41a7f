// The Monitor window (window 2): the selected body's state with its proper-time
// rate and its osculating orbit, the world's global quantities with the energy
// drift, the method in use, and the graph of the run in simulated time: the energies, their
// drift, the selected body's distance and speed. It reads `stats`, `energyRun`, `selId` and the
// world; a click on the graph switches `monitorGraph`.
#pragma once

#include <cstdint>

#include "desktop/windows.h"
#include "physics/world.h"
#include "session/energy_run.h"

struct DumpOut;

// A window needs at least this height for the graph to be drawn.
constexpr int32_t kMonitorGraphMinH = 332;

// G·m / √(d² + softening²) summed over every other body, whatever the gravity switch says.
double PotentialAt(const Body& b);
// dτ/dt = √(1 − 2Φ/c² − v²/c²), 0 when the root's argument is not positive.
double ProperTimeRate(const Body& b);
// Energy drift since the reference, percent; 0 without a usable reference.
double EnergyDriftPercent();
// The same drift for a total energy e: (e − e0) / |e0| × 100, 0 without a usable reference.
double DriftPercentOf(double e);

// Command 33: the drift on a logarithmic scale or a linear one; it shows the drift, opening the
// Monitor when it is closed.
void ToggleGraphLog();

// The selected body's speed and distance to its orbit's reference (NaN without one) into p;
// p.bodyId 0 without a selection.
void MeasureSelected(RunPoint& p);

// Command 23 and a click on the graph: the energies or their relative drift.
// Switching to the drift opens the Monitor when it is closed.
void ToggleMonitorGraph();

// After time advanced: times the selected body's turns round its orbit's reference.
void TimeSelectedTurn();
// The selected body's last full turn, s; 0 until one is complete.
double MeasuredTurn();
// Command 36: the orbit's reference becomes the next body by pull on the selected body, the
// strongest first, then the sphere of influence's again after the last.
void CycleOrbitReference();

// What the graph showed when last drawn: the plot's rectangle and its time span, s.
struct GraphView {
    Rect plot{};
    double t0 = 0, t1 = 0;
};
// The last drawn graph; zeros when the Monitor is closed or minimised or too small for it.
GraphView ShownGraph();

// Forgets the timed turns.
void ResetMonitor();

// The contents routine.
void DrawMonitor(Win& w);

// Dump lines "monitorGraph", "graph KIND X0 Y0 X1 Y1 T0 T1 LOG" (the plot's rectangle, zeros when
// not shown, and its time span) and "orbit REF A E T TMEAS" (the selected body's orbit; an open one, or none,
// reads as five zeros).
void DumpMonitor(DumpOut& out);
