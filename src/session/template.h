// The new-body template that the viewport's creation tools copy, and the
// viewport gesture in progress.
#pragma once

#include <cstdint>

#include "physics/world.h"

struct Template {
    wchar_t name[kBodyNameLen] = {};  // name given to new bodies, 19 characters at most
    double m = 10;                    // mass, game units
    double r = 4.31;                  // radius, px, used when autoSize is off (2·∛10 rounded)
    double q = 0;                     // electric charge
    bool blackHole = false;           // create black holes
    bool fixed = false;               // create anchored bodies
    bool autoSize = true;             // the radius follows the mass
    bool autoOrbit = false;           // a simple click launches on a circular orbit
    int32_t color = -1;               // 0x00BBGGRR, -1 automatic
    int32_t catalog = -1;             // catalogue entry the template came from, -1 none
    int32_t style = 0;                // 0 plain, 1 double ring, 2 pulsar
};
// Copies the template onto a body; position, velocity, id and trail stay.
// An automatic size (or a black hole) hands the radius back to the radius rule;
// otherwise the body keeps the template's radius as a size set by hand.
void ApplyToBody(Body& b);

// creation.tm = Template{}.
void ResetTemplate();

enum GestureMode : int32_t {
    kGestureNone = 0,
    kGesturePan = 1,
    kGestureLaunch = 2,
    kGestureDrag = 3,
};

struct Gesture {
    int32_t mode = kGestureNone;
    V2 start;            // launch point, world coordinates
    V2 dragV;            // smoothed velocity of the dragged body, px/s
    int32_t dragId = 0;  // id of the dragged body
    int32_t pressX = 0;  // mouse at the press that picked the dragged body, back-buffer px
    int32_t pressY = 0;
    bool dragging = false;  // the mouse has gone kDragFrom px from that press: the body follows it
    int32_t anchorX = 0;    // last mouse position while panning, back-buffer px
    int32_t anchorY = 0;
};
// What the viewport's creation tools work from: the template and the gesture in progress.
struct Creation {
    Template tm;
    Gesture act;
};
extern Creation creation;

// creation.act = Gesture{}: the gesture ends, the template stays.
void ResetGesture();
