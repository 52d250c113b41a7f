// The world's law block: the switches, modes and constants a scene sets, with their
// defaults written once, and the table of its fields that the scene file, the state
// dump and the fuzzer walk instead of naming the fields one by one.
#pragma once

#include <algorithm>
#include <cstdint>

#include "physics/field_table.h"

struct Laws {
    bool gravity = true;      // Newtonian gravity between bodies
    bool uniform = false;     // uniform field toward +y
    bool coulomb = false;     // electrostatics
    bool relativity = false;  // post-Newtonian precession term
    bool drag = false;        // fluid drag
    bool box = false;         // closed box with bouncing walls
    int32_t collisions = 2;   // 0 none, 1 bounce, 2 merge
    int32_t integrator = 2;   // 0 explicit Euler, 1 semi-implicit Euler, 2 Verlet, 3 RK4

    double G = 2000;           // gravitational constant
    double g = 400;            // uniform field, px/s²
    double k = 20000;          // Coulomb constant
    double c = 800;            // speed of light, px/s
    double gamma = 0.4;        // drag coefficient, 1/s
    double restitution = 0.8;  // restitution of bounces and walls
    double softening = 3.0;    // softening length, px
    double timeScale = 1.0;    // simulated seconds per real second
    double boxW = 1200;        // closed box, centred on the origin, px
    double boxH = 800;

    // Field by field with ==: a constant that is not a number never matches.
    bool operator==(const Laws&) const = default;
};

// What the interface can set, and so what a scene file's values are held to: the time
// speed's slider, the collision modes and integrators its buttons offer, and a box of at
// least a pixel and no larger than the field bodies stay in (kFieldLimit either way).
constexpr double kTimeScaleMin = 0.05, kTimeScaleMax = 10;
constexpr int32_t kCollisionModes = 3;  // 0..2
constexpr int32_t kIntegrators = 4;     // 0..3
constexpr double kFieldLimit = 40000;   // bodies beyond this distance on either axis have left for good
constexpr double kBoxSideMin = 1, kBoxSideMax = 2 * kFieldLimit;

// Every field in the order the scene file's PARAMS line and the dump's laws line hold
// them: the six switches (flags), the two modes (integers), then the ten constants.
inline constexpr Field<Laws> kLawFields[] = {
    {"gravity", &Laws::gravity},
    {"uniform", &Laws::uniform},
    {"coulomb", &Laws::coulomb},
    {"relativity", &Laws::relativity},
    {"drag", &Laws::drag},
    {"box", &Laws::box},
    {"collisions", &Laws::collisions},
    {"integrator", &Laws::integrator},
    {"G", &Laws::G},
    {"g", &Laws::g},
    {"k", &Laws::k},
    {"c", &Laws::c},
    {"gamma", &Laws::gamma},
    {"restitution", &Laws::restitution},
    {"softening", &Laws::softening},
    {"timeScale", &Laws::timeScale},
    {"boxW", &Laws::boxW},
    {"boxH", &Laws::boxH},
};

// The laws that shape the energy: the time speed and the box size left out, since
// changing them keeps an energy drift meaningful.
inline Laws EnergyLaws(Laws l) {
    l.timeScale = l.boxW = l.boxH = 0;
    return l;
}

// The law block held to the interface's ranges; every other field as it is.
inline Laws WithinInterfaceRanges(Laws l) {
    l.timeScale = std::clamp(l.timeScale, kTimeScaleMin, kTimeScaleMax);
    l.collisions = std::clamp(l.collisions, 0, kCollisionModes - 1);
    l.integrator = std::clamp(l.integrator, 0, kIntegrators - 1);
    l.boxW = std::clamp(l.boxW, kBoxSideMin, kBoxSideMax);
    l.boxH = std::clamp(l.boxH, kBoxSideMin, kBoxSideMax);
    return l;
}
