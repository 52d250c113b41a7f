// Program-wide laboratory state: clock controls, selection, tool, camera,
// display switches, energy statistics and the identity of the current scene.
#pragma once

#include <cstdint>
#include <string>

#include "physics/laws.h"

constexpr int kMainTitleLen = 220;

// The viewport's left-button tools, as the toolbar names them.
enum ViewTool : int32_t {
    kToolSelect = 0,     // "Sélection"
    kToolBody = 1,       // "Corps"
    kToolBlackHole = 2,  // "Trou noir"
    kToolEraser = 3,     // "Gomme"
};

extern bool running;            // simulated time runs
extern bool stepOnce;           // advance exactly one frame's worth of time, then stop
extern bool autoPause;          // creating a body in the viewport stops time
extern int32_t selId;           // id of the selected body, 0 = none
extern int32_t tool;            // a ViewTool
extern int32_t prevTool;        // tool restored when a catalogue placement is cancelled
extern bool armed;              // a catalogue object waits to be placed
extern std::wstring hudMsg;     // transient viewport message
extern double hudT;             // its remaining display time, s
extern int32_t curScene;        // built-in scene last loaded
extern std::wstring sceneFile;  // full path of the current scene file, empty for a built-in scene
extern std::wstring mainTitle;  // Laboratory title while a scene file is current (at most 219 characters)

// What the camera follows from frame to frame (lab/follow.h).
enum FollowMode : int32_t { kFollowNone = 0, kFollowSelection = 1, kFollowCentre = 2 };
extern int32_t follow;    // a FollowMode
extern int32_t followId;  // the body followed under kFollowSelection
// Trails are drawn as seen from the followed body: each point relative to where that body
// was at the same sample. Only while a body is followed; the centre of mass keeps the world's frame.
extern bool followedTrails;

// The orbit block's reference: 0 for the sphere of influence's, else the id of the body the user chose.
extern int32_t orbitRefId;
extern int32_t orbitRefOf;  // the body orbitRefId was chosen for

// What the Monitor's graph shows: the energies, their drift, the selected body's distance to its
// orbit's reference, its speed.
enum MonitorGraph : int32_t { kGraphEnergies = 0, kGraphDrift = 1, kGraphDistance = 2, kGraphSpeed = 3 };
constexpr int32_t kGraphKinds = 4;
extern int32_t monitorGraph;
extern bool graphRecent;                 // the graph spans the last kGraphRecentSpan seconds instead of the whole run
extern bool graphLog;                    // the drift on a logarithmic scale of |E - E0| / |E0|
constexpr double kGraphRecentSpan = 10;  // s

constexpr double kZoomMin = 0.05, kZoomMax = 20;  // the wheel's range, and a scene file's

struct Camera {
    double x = 0, y = 0;  // world point at the viewport centre
    double zoom = 1.0;    // screen px per world unit, kZoomMin..kZoomMax
};
extern Camera cam;

struct Show {
    bool grid = false;
    bool lens = false;
    bool stars = true;
    bool vectors = true;
    bool trails = true;
    bool names = true;
    double trailLen = 120;   // trail samples drawn, 10..200
    double curvature = 1.2;  // grid pull, 0.2..4
    double lensForce = 0.7;  // lensing strength, 0.1..3
};
extern Show show;

struct Stat {
    double ek = 0, ep = 0, L = 0, px = 0, py = 0, mass = 0;
    double e = 0;   // ek + ep
    double e0 = 0;  // reference energy for the drift
    bool hasRef = false;
    int32_t refCount = -1;    // -1 starts a new run next frame; else the body count last sampled
    int64_t refRestores = 0;  // histRestores last sampled: a step back cuts the graph back
    Laws refLaws;             // the world's laws when the reference was taken
};
// Named `stats` rather than `stat`, which the C library already declares as a function.
extern Stat stats;

// Any code that replaces or edits the world outside the simulation calls this,
// so the next frame starts a new run: a new energy reference and a new graph.
inline void InvalidateEnergyRef() { stats.refCount = -1; }

// The answer to a scene file or an added body beyond kMaxBodies, naming the limit.
std::wstring BodyLimitText();
// Shows BodyLimitText in the viewport for a few seconds.
void ShowBodyLimit();

void ResetLabState();
