// The galaxy scene (241 bodies, the heaviest built-in scene) as the physics
// benchmarks use it, shared by the native benchmarks and the page's.
#pragma once

#include <cstdint>
#include <vector>

#include "physics/presets.h"
#include "physics/world.h"

constexpr uint32_t kGalaxySeed = 0x92D68CA2;
constexpr int kGalaxyScene = 4;
constexpr int kFrameSubSteps = 64;  // what the frame driver runs at the highest time scales
constexpr double kFrameTimeScale = 20;

// Loads the galaxy into `world`; allLaws adds charges, Coulomb, precession and drag.
inline void LoadGalaxy(bool allLaws) {
    world = World{};
    world.rng = kGalaxySeed;
    world.preset(kGalaxyScene);
    if (allLaws) {
        world.coulomb = world.relativity = world.drag = true;
        for (size_t i = 0; i < world.bodies.size(); ++i) world.bodies[i].q = (i % 2 ? 0.5 : -0.5);
    }
}

// The galaxy set up for one displayed frame at the highest time scale, under RK4.
inline void LoadGalaxyFrame() {
    LoadGalaxy(false);
    world.integrator = 3;
    world.timeScale = kFrameTimeScale;
}

// The time step of one sub-step of a displayed frame (a 60 Hz frame at world.timeScale).
inline double FrameSubStep() { return world.timeScale / 60 / kFrameSubSteps; }

// One displayed frame of the world loaded by LoadGalaxyFrame: kFrameSubSteps RK4 sub-steps.
inline void RunGalaxyFrame() {
    const double dt = FrameSubStep();
    for (int i = 0; i < kFrameSubSteps; ++i) world.step(dt);
}

// The arguments of World::accel for the current bodies; fills world.masses / world.charges.
struct AccelInput {
    std::vector<V2> pos, vel, out;
};
inline AccelInput ReadAccelInput() {
    AccelInput s;
    world.masses.clear();
    world.charges.clear();
    for (const Body& b : world.bodies) {
        s.pos.push_back({b.x, b.y});
        s.vel.push_back({b.vx, b.vy});
        world.masses.push_back(b.m);
        world.charges.push_back(b.q);
    }
    return s;
}

// Pairs one force evaluation of n bodies visits.
inline double PairCount(size_t n) { return static_cast<double>(n) * static_cast<double>(n - 1) / 2; }
