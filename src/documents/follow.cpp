#include "documents/follow.h"

#include <cmath>

#include "kit/dump.h"
#include "session/bodies.h"
#include "session/state.h"
#include "session/template.h"
#include "session/time_step.h"

namespace {

constexpr double kNoSelectionMsgSeconds = 4;

// What following remembers from the previous frame.
struct FollowAnchor {
    bool anchored = false;  // `last` holds the followed point of the previous frame
    V2 last;
    double lastRadius = 0;  // the followed body's radius then
};
FollowAnchor anchor;

// A body that merged touched the body it merged into: the nearest body to where it was last
// seen, when the two discs overlapped there, give or take how far that body moves in one frame.
const Body* MergedInto(V2 seen) {
    const Body* best = nullptr;
    double bestD = 0;
    for (const Body& b : world.bodies) {
        const double d = std::hypot(b.x - seen.x, b.y - seen.y);
        const double reach = b.r + anchor.lastRadius + std::hypot(b.vx, b.vy) * FrameTime(world.timeScale) + 1;
        if (d <= reach && (!best || d < bestD)) {
            best = &b;
            bestD = d;
        }
    }
    return best;
}

// The point followed this frame; false when there is none (following the selection then ends).
bool FollowedPoint(V2& p) {
    if (lab.follow == kFollowCentre) return CentreOfMass(world, p);
    const Body* b = FindBody(world, lab.followId);
    if (!b && anchor.anchored) b = MergedInto(anchor.last);
    if (!b) {
        lab.follow = kFollowNone;
        return false;
    }
    lab.followId = b->id;
    anchor.lastRadius = b->r;
    p = {b->x, b->y};
    return true;
}

}  // namespace

bool CentreOfMass(const World& w, V2& centre) {
    double m = 0, mx = 0, my = 0;
    for (const Body& b : w.bodies) {
        m += b.m;
        mx += b.m * b.x;
        my += b.m * b.y;
    }
    if (!(m > 0)) return false;
    centre = {mx / m, my / m};
    return true;
}

void ToggleFollow(int32_t mode) {
    if (lab.follow == mode) {
        lab.follow = kFollowNone;
        return;
    }
    if (mode == kFollowSelection) {
        if (!SelectedBody()) {
            lab.hudMsg = L"Sélectionnez d'abord le corps à suivre.";
            lab.hudT = kNoSelectionMsgSeconds;
            return;
        }
        lab.followId = lab.selId;
    }
    lab.follow = mode;
    anchor.anchored = false;
    // The followed point comes to the middle of the view, and stays there.
    V2 p;
    if (FollowedPoint(p) && std::isfinite(p.x) && std::isfinite(p.y)) {
        lab.cam.x = p.x;
        lab.cam.y = p.y;
    }
}

void FollowCamera() {
    V2 p;
    if (lab.follow == kFollowNone || !FollowedPoint(p) || !std::isfinite(p.x) || !std::isfinite(p.y)) {
        anchor.anchored = false;
        return;
    }
    if (anchor.anchored && creation.act.mode != kGestureDrag) {
        lab.cam.x += p.x - anchor.last.x;
        lab.cam.y += p.y - anchor.last.y;
    }
    anchor.last = p;
    anchor.anchored = true;
}

void FollowNewWorld() {
    if (lab.follow == kFollowSelection) lab.follow = kFollowNone;
    anchor.anchored = false;
}

void ResetFollowAnchor() { anchor = FollowAnchor{}; }

void DumpFollow(DumpOut& out) {
    out.Key("follow").Int(lab.follow);
    out.Key("followedTrails").Flag(lab.followedTrails);
}
