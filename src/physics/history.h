// Past states of the world, one per simulated frame or hand edit, for stepping
// backward and undoing deletions. There is no redo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "physics/world.h"

// A body without its trail: what a body is, to keep snapshots small.
using BodySnap = BodyState;

struct Snap {
    double t = 0;                  // the world's time
    std::vector<BodySnap> bodies;  // in the world's body order
    Laws laws;                     // the laws then in force, so that a past energy is measured as it was
};

// The physical fields of a body, of a snapshot's body, and of the whole world.
BodySnap SnapOf(const Body& b);
Body BodyOf(const BodySnap& s);  // with an empty trail
Snap SnapOf(const World& w);

struct SnapHistory {
    std::deque<Snap> hist;  // oldest at the front, newest at the back
    // Snapshots restored so far: the frame compares it to know that the world went back
    // and the energy reference must start again.
    int64_t restores = 0;
};
extern SnapHistory snapHistory;

// Snapshots kept while the world holds n bodies: about 400 000 body records,
// never fewer than 120 snapshots nor more than 3000.
size_t HistCapacity(size_t bodyCount);
// Records the bodies and the time of `world`, dropping the oldest beyond capacity.
void HistPush();
// Restores the newest snapshot and discards it; does nothing when empty.
void HistBack();
void ResetHistory();
