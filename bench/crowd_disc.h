// The crowd the large-world benchmarks share: bodies on a sunflower disc that fits the
// viewport at zoom 1, each on a slow circular drift, packed so tight that they touch everywhere.
#pragma once

#include <cmath>

#include "physics/world.h"

constexpr double kCrowdDiscRadius = 330;  // px

// Body i (id i + 1) of an n-body disc, its radius from the mass rule.
inline Body CrowdDiscBody(int i, int n) {
    const double golden = 2.399963229728653;  // radians between neighbours along the spiral
    Body b;
    b.id = i + 1;
    const double rad = kCrowdDiscRadius * std::sqrt((i + 0.5) / n), angle = golden * i;
    b.x = rad * std::cos(angle), b.y = rad * std::sin(angle);
    b.vx = -0.1 * b.y, b.vy = 0.1 * b.x;
    b.m = 1 + i % 7;
    ApplyRadiusRule(b);
    return b;
}
