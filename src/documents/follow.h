// Following: choosing it brings the followed point (the followed body, or the
// centre of mass) to the middle of the view; then each frame the camera moves
// by as much as that point moved, so that it keeps its place on screen while
// panning and zooming still work. Trails stay in the world's frame unless
// `followedTrails` asks for the followed body's (lab/viewport_bodies.h).
#pragma once

#include "physics/world.h"

struct DumpOut;

// The mass-weighted mean position of every body; false for an empty world or
// a total mass that is not positive.
bool CentreOfMass(const World& w, V2& centre);

// Commands 21 and 22: choosing the mode that is on turns following off,
// choosing the other switches to it. Following the selection needs a selected
// body: without one a viewport message says so and nothing changes.
void ToggleFollow(int32_t mode);

// Runs once a frame after the simulation advanced, before the viewport draws.
// A followed body that merged is followed on in the body it merged into;
// following the selection ends when its body is otherwise gone. While a body is dragged
// the camera holds still (the dragged body is placed under the mouse).
void FollowCamera();

// The world was replaced (a scene loaded): following the selection ends, and
// the centre of mass is followed from where the new camera shows it.
void FollowNewWorld();

// Forgets the point followed in the previous frame (part of ResetDocuments).
void ResetFollowAnchor();

// Dump lines "follow" (the following mode) and "followedTrails".
void DumpFollow(DumpOut& out);
