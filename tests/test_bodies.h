// Bodies for the window tests, added to the world as the editor adds them:
// the next identifier, and a radius by the mass rule.
#pragma once

#include "physics/world.h"

inline Body& AddBody(double x, double y, double m) {
    Body b;
    b.x = x;
    b.y = y;
    b.m = m;
    AssignNextId(b);
    ApplyRadiusRule(b);
    world.bodies.push_back(b);
    return world.bodies.back();
}
