/*
 * Keeps a bounded deque of world snapshots, each holding the time, the laws and trail-less body
 * states, and steps back by restoring the newest one. HistPush trims the oldest snapshots beyond a
 * capacity that shrinks as the body count grows. HistBack rebuilds the bodies from the snapshot
 * and carries each surviving body's trail over by id.
 */
#include "physics/history.h"

#include <algorithm>
#include <cstring>

SnapHistory snapHistory;

namespace {

constexpr size_t kHistBodyRecords = 400000;
constexpr size_t kHistMinSnaps = 120;
constexpr size_t kHistMaxSnaps = 3000;

}  // namespace

BodySnap SnapOf(const Body& b) { return b; }

Body BodyOf(const BodySnap& s) { return Body{s}; }

Snap SnapOf(const World& w) {
    Snap snap;
    snap.t = w.t;
    snap.laws = w.laws();
    snap.bodies.reserve(w.bodies.size());
    for (const Body& b : w.bodies) snap.bodies.push_back(SnapOf(b));
    return snap;
}

namespace {

// One snapshot is one frame, and one frame wrote one trail point: take it back.
void TakeTrail(Body& to, const Body& from) {
    to.trailCount = from.trailCount;
    to.trailHead = from.trailHead;
    std::memcpy(to.trailX, from.trailX, sizeof to.trailX);
    std::memcpy(to.trailY, from.trailY, sizeof to.trailY);
    if (to.trailCount > 0) {
        to.trailCount -= 1;
        // Adding kTrailLen - 1 steps the head back one slot without going below zero, so head 0
        // wraps to the last slot.
        to.trailHead = (to.trailHead + kTrailLen - 1) % kTrailLen;
    }
}

}  // namespace

size_t HistCapacity(size_t bodyCount) {
    if (bodyCount <= 1) return kHistMaxSnaps;
    // With 10 000 bodies, 400 000 / 10 000 = 40 is raised to 120; with 100 bodies, 4000 is cut to
    // 3000.
    return std::min(std::max(kHistBodyRecords / bodyCount, kHistMinSnaps), kHistMaxSnaps);
}

void HistPush() {
    snapHistory.hist.push_back(SnapOf(world));
    const size_t cap = HistCapacity(world.bodies.size());
    while (snapHistory.hist.size() > cap) snapHistory.hist.pop_front();
}

void HistBack() {
    if (snapHistory.hist.empty()) return;
    Snap snap = std::move(snapHistory.hist.back());
    snapHistory.hist.pop_back();
    std::vector<Body> restored;
    restored.reserve(snap.bodies.size());
    for (const BodySnap& s : snap.bodies) {
        restored.push_back(BodyOf(s));
        if (const Body* old = FindBody(world, s.id)) TakeTrail(restored.back(), *old);
    }
    world.bodies = std::move(restored);
    world.t = snap.t;
    ++snapHistory.restores;
}

void ResetHistory() { snapHistory = SnapHistory{}; }
