// The simulated world: bodies, laws, constants and the integrators' scratch arrays.
// Units are the screen's: px, px/s, simulated seconds; y grows downwards.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "physics/laws.h"

struct V2 {
    double x = 0, y = 0;
};

constexpr int kBodyNameLen = 20;  // 19 characters and a terminating zero
constexpr int kTrailLen = 200;    // points in a body's trail ring
// The most bodies a world holds. Drawing and the per-pair sums grow with the
// count; beyond this a paused frame of the full desktop takes over 100 ms on a
// modest machine (bench/bench_crowd.cpp), and a scene file could fill the memory.
constexpr int kMaxBodies = 5000;

// Separate arrays laid out for the vector units, refilled at each force evaluation.
struct PairScratch {
    std::vector<double> x, y, vx, vy;
    std::vector<double> gm;        // G·m, or 0 with gravity off
    std::vector<double> q;         // charge, or 0 with Coulomb off
    std::vector<double> cq;        // −k·q/m: Coulomb coefficient that multiplies the partner's charge
    std::vector<double> ax, ay;    // accumulated pair accelerations
    std::vector<double> ax2, ay2;  // the second part's, in a world cut in two (physics/pair_parts.h)
};

// What a body is, without its drawn trail: the fields a scene file and a history
// snapshot keep.
struct BodyState {
    int32_t id = 0;
    double x = 0, y = 0;    // position, px
    double vx = 0, vy = 0;  // velocity, px/s
    double m = 1.0;         // mass, game units, positive
    double q = 0;           // electric charge
    double r = 2.0;         // radius, px
    bool blackHole = false;
    bool manualSize = false;  // radius set by hand; otherwise it follows the mass
    bool fixed = false;       // anchored: never moves
    int32_t color = -1;       // 0x00BBGGRR, -1 = automatic (BodyCol)
    int32_t style = 0;        // 0 disc, 1 two rings, 2 pulsar
    wchar_t name[kBodyNameLen] = {};
};

// A plain value record, copied freely; other code refers to a body by `id`,
// never by index or pointer, because merges and history steps rebuild the list.
struct Body : BodyState {
    int32_t trailCount = 0;  // valid trail points, 0..200
    int32_t trailHead = 0;   // ring index of the next trail point, 0..199
    float trailX[kTrailLen] = {};
    float trailY[kTrailLen] = {};
};

// The second force evaluation of a Verlet step with everything it was computed from. The next
// step starts from exactly those positions unless something moved a body in between (a contact,
// a wall, an anchor, an edit), and then takes these forces as its first evaluation instead of
// summing every pair again: the same inputs give the same bits. A large world after a contact
// takes them corrected for the bodies that changed (physics/force_update.h).
struct ForceMemo {
    std::vector<V2> pos, vel;  // vel compared only when a law reads velocities
    std::vector<double> masses, charges;
    Laws laws;
    int32_t path = -1;    // the pair path the forces were summed on (PairPath); -1 none
    std::vector<V2> acc;  // the forces
};

// The law block is the world's base record, so `world.G` reads as the world's constant
// and `world.laws()` is the whole block, compared and copied as one value.
struct World : Laws {
    std::vector<Body> bodies;  // stable order; only insertions, removals and merges change it

    double t = 0;        // simulated time, s
    int32_t nextId = 1;  // id of the next new body
    double viewW = 900;  // region FitCamera shows when a scene loads, px
    double viewH = 700;
    bool wantGrid = false;      // the scene asks for the space-time grid
    bool wantLens = false;      // the scene asks for lensing
    uint32_t rng = 0x92D68CA2;  // scene builder's xorshift state

    // Scratch arrays: reused from step to step, no state carried between steps,
    // so that a step allocates nothing once they have grown.
    std::vector<double> masses, charges;
    std::vector<V2> acc1, acc2, acc3, acc4;
    std::vector<V2> pos0, vel0;
    std::vector<V2> pos1, vel1, pos2, vel2;
    std::vector<V2> pos3, vel3;       // last Runge-Kutta stage
    std::vector<V2> posKeep;          // where fixed bodies are put back after the integrator
    std::vector<uint8_t> absorbed;    // bodies swallowed during one collide()
    std::vector<int32_t> sweepOrder;  // bodies by left edge, kept between calls as a sorting hint
    std::vector<double> sweepLeft;    // left edges x − r for that sort, then in the sorted order
    PairScratch pairs;                // structure-of-arrays copy for the pair kernels
    ForceMemo verletEnd;              // the last Verlet step's end forces, checked before reuse

    Laws& laws() { return *this; }
    const Laws& laws() const { return *this; }

    void step(double dt);
    void accel(const std::vector<V2>& pos, const std::vector<V2>& vel, std::vector<V2>& out);  // out only
    void euler(double dt, bool semiImplicit);
    void verlet(double dt);
    void rk4(double dt);
    void collide();
    void energy(double& ek, double& ep, double& L, double& px, double& py, double& mass) const;
    void preset(int n);
};

extern World world;

// Puts `world` back to its start-up state (tests start clean with this).
void ResetWorld();

// Radius a body should have: the horizon 2Gm/c² (floor 5) for a black hole,
// 2·∛m (floor 1.5) when the size follows the mass, its own radius otherwise.
double RuleRadius(const Body& b, double G, double c);
// Applies the radius rule with the world's G and c.
void ApplyRadiusRule(Body& b);
double HorizonRadius(double m, double G, double c);
double MassRadius(double m);

// Automatic colour (0x00BBGGRR) of a body whose `color` is −1, under the world's laws.
int32_t BodyCol(const Body& b);
// Density shown as "g/cm3 (jeu)": a body whose radius follows its mass reads 1.41.
double GameDensity(double m, double r);
// Mass that gives radius r the game density d (inverse of GameDensity).
double MassForDensity(double d, double r);

// Copies at most 19 characters into the body's name, always zero-terminated.
void SetBodyName(Body& b, const wchar_t* name);
// The largest identifier a body may carry: the room above it lets new identifiers be
// counted on without ever reaching the integer limit.
constexpr int32_t kMaxBodyId = std::numeric_limits<int32_t>::max() - kMaxBodies;
// Positive and at most kMaxBodyId.
bool IsUsableId(int32_t id);
// The identifier a new body among `bodies` takes, `nextId` advanced past it. Every usable
// identifier in `bodies` must be below a usable `nextId`; an unusable `nextId` gives one above
// the largest identifier, or the smallest free one when kMaxBodyId is taken. Never wraps.
int32_t TakeFreeId(const std::vector<Body>& bodies, int32_t& nextId);
// The one way a new body of `w` gets its identifier (TakeFreeId over its bodies).
int32_t TakeNextId(World& w);
// Gives the body the world's next identifier.
void AssignNextId(Body& b);
// The body of `w` with this identifier, or nullptr: the one lookup by id.
Body* FindBody(World& w, int32_t id);
const Body* FindBody(const World& w, int32_t id);
