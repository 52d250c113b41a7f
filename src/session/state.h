// Program-wide laboratory state: clock controls, selection, tool, camera,
// display switches, energy statistics and the identity of the current scene.
#pragma once

#include <cstdint>
#include <string>

#include "physics/laws.h"
#include "session/camera.h"
#include "session/show.h"

constexpr int kMainTitleLen = 220;

// The viewport's left-button tools, as the toolbar names them.
enum ViewTool : int32_t {
    kToolSelect = 0,     // "Sélection"
    kToolBody = 1,       // "Corps"
    kToolBlackHole = 2,  // "Trou noir"
    kToolEraser = 3,     // "Gomme"
};

// What the camera follows from frame to frame (lab/follow.h).
enum FollowMode : int32_t { kFollowNone = 0, kFollowSelection = 1, kFollowCentre = 2 };

// What the Monitor's graph shows: the energies, their drift, the selected body's distance to its
// orbit's reference, its speed.
enum MonitorGraph : int32_t { kGraphEnergies = 0, kGraphDrift = 1, kGraphDistance = 2, kGraphSpeed = 3 };
constexpr int32_t kGraphKinds = 4;
constexpr double kGraphRecentSpan = 10;  // s

struct Stat {
    double ek = 0, ep = 0, L = 0, px = 0, py = 0, mass = 0;
    double e = 0;   // ek + ep
    double e0 = 0;  // reference energy for the drift
    bool hasRef = false;
    int32_t refCount = -1;    // -1 starts a new run next frame; else the body count last sampled
    int64_t refRestores = 0;  // snapHistory.restores last sampled: a step back cuts the graph back
    Laws refLaws;             // the world's laws when the reference was taken
};

struct Laboratory {
    bool running = true;             // simulated time runs
    bool stepOnce = false;           // advance exactly one frame's worth of time, then stop
    bool autoPause = true;           // creating a body in the viewport stops time
    int32_t selId = 0;               // id of the selected body, 0 = none
    int32_t tool = kToolBody;        // a ViewTool
    int32_t prevTool = kToolSelect;  // tool restored when a catalogue placement is cancelled
    bool armed = false;              // a catalogue object waits to be placed
    std::wstring hudMsg;             // transient viewport message
    double hudT = 0;                 // its remaining display time, s
    int32_t curScene = 1;            // built-in scene last loaded
    std::wstring sceneFile;          // full path of the current scene file, empty for a built-in scene
    std::wstring mainTitle;          // Laboratory title while a scene file is current (at most 219 characters)
    int32_t follow = kFollowNone;    // a FollowMode
    int32_t followId = 0;            // the body followed under kFollowSelection
    // Trails are drawn as seen from the followed body: each point relative to where that body
    // was at the same sample. Only while a body is followed; the centre of mass keeps the world's frame.
    bool followedTrails = false;
    // The orbit block's reference: 0 for the sphere of influence's, else the id of the body the user chose.
    int32_t orbitRefId = 0;
    int32_t orbitRefOf = 0;                 // the body orbitRefId was chosen for
    int32_t monitorGraph = kGraphEnergies;  // a MonitorGraph
    bool graphRecent = false;  // the graph spans the last kGraphRecentSpan seconds instead of the whole run
    bool graphLog = false;     // the drift on a logarithmic scale of |E - E0| / |E0|
    Camera cam;
    Show show;
    // Named `stats` rather than `stat`, which the C library already declares as a function.
    Stat stats;
};
extern Laboratory lab;

// Any code that replaces or edits the world outside the simulation calls this,
// so the next frame starts a new run: a new energy reference and a new graph.
inline void InvalidateEnergyRef() { lab.stats.refCount = -1; }

// The answer to a scene file or an added body beyond kMaxBodies, naming the limit.
std::wstring BodyLimitText();
// Shows BodyLimitText in the viewport for a few seconds.
void ShowBodyLimit();

// lab = Laboratory{}.
void ResetLabState();
