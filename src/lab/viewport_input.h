// The viewport's mouse handling: wheel zoom about the cursor, panning with the
// right or middle button, and the four tools of the left button (select and
// drag, launch a body, launch a black hole, erase), with the gesture `act`
// (lab/template.h) carried from frame to frame.
#pragma once

#include <cstdint>

#include "physics/world.h"
#include "session/state.h"

constexpr double kZoomPerWheelUnit = 1.0015;  // 120 units a notch: about 20 % a notch
constexpr double kClickBelow = 6;             // px: a shorter slingshot is a simple click
constexpr double kDragFrom = 3;               // px: a shorter move of a picked body is a simple selection
constexpr double kThrowMax = 1500;            // px/s: the fastest throw of a dragged body
constexpr double kBlackHoleToolMass = 4000;   // "Trou noir" tool with an ordinary template

// The mouse is over the viewport of the hovered Laboratory window.
bool MouseInViewport();

// Index of the body the mouse picks, -1 for none: the nearest (first in list
// order on ties) within max(8, Rs + 4) px for selecting and erasing, or within
// max(6, Rs) px for the creation tools, where Rs is its radius in pixels.
int32_t PickBody(bool forCreation);

// Velocity the launch in progress would give: twice the world stretch from
// the mouse back to the launch point.
V2 LaunchVelocity();

// Runs every frame before the viewport draws, whether time runs or not.
void HandleViewportInput();
