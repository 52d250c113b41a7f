// Shared set-up for the physics tests: a clean world and small builders.
#pragma once

#include <gtest/gtest.h>

#include "physics/history.h"
#include "physics/reset.h"
#include "physics/world.h"

class PhysicsTest : public ::testing::Test {
protected:
    // Each test starts from ResetPhysics and ends with ResetWorld, so bodies one test adds never
    // reach the next.
    void SetUp() override { ResetPhysics(); }
    void TearDown() override { ResetWorld(); }
};

// Takes the world's next id; a negative r sizes the body from its mass, while r of zero or more
// fixes it and marks it manual.
inline Body& Add(double m, double x, double y, double vx = 0, double vy = 0, double r = -1) {
    Body b;
    b.id = world.nextId++;
    b.m = m;
    b.x = x;
    b.y = y;
    b.vx = vx;
    b.vy = vy;
    if (r >= 0) {
        b.r = r;
        b.manualSize = true;
    } else {
        b.r = MassRadius(m);
    }
    world.bodies.push_back(b);
    return world.bodies.back();
}

inline void LawsOff() {
    // Clears every flag field of the laws and leaves fields of other kinds as they are.
    for (const Field<Laws>& f : kLawFields)
        if (f.kind == FieldKind::kFlag) world.*f.flag = false;
}
