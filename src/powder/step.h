// One step of the powder automaton: heat conduction, phase changes, material
// rules, movement by state of matter and explosions.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "powder/elements.h"

// A pending explosion centred on cell (x, y).
struct Boom {
    int32_t x, y;
    int32_t radius;  // cells; the blast reaches twice as far
};

constexpr int32_t kGunpowderBlast = 5;
constexpr int32_t kNitroBlast = 9;
constexpr int kMaxBoomsPerStep = 400;  // a longer chain reaction is cut off here

extern int32_t pFrame;            // steps taken since start-up; only grows
extern std::vector<Boom> pBooms;  // explosions queued during the current step

// Advances the sandbox by one step.
void PwStep();
// Turns cell (x, y) into element `to` (0 empties it), with the life, heat and
// blast that the change brings.
void PwTransform(int x, int y, int to);
// Sets cell (x, y) on fire; an explosive detonates instead.
void PwIgnite(int x, int y);

// Empties every cell and forgets pending explosions ("Tout effacer", key C).
void PwClear();
// Number of cells of each element, index 0 (empty) to 29.
std::array<int32_t, kPElements> PwCountCells();

// The powder engine's one reset: empty grid, generator seed, step counter, brush
// settings, no pending blast.
void ResetPowder();
