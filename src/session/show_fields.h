// The table of the display settings a scene file keeps, which the scene file's SHOW
// line, its reading, the dump's show line and the fuzzer's comparison all walk.
#pragma once

#include "physics/field_table.h"
#include "session/show.h"

// Every field of `Show` in the order the SHOW line holds them: the six switches, then
// the three strengths.
// clang-format off
inline constexpr Field<Show> kShowFields[] = {
    {"grid", &Show::grid},
    {"lens", &Show::lens},
    {"stars", &Show::stars},
    {"vectors", &Show::vectors},
    {"trails", &Show::trails},
    {"names", &Show::names},
    {"trailLen", &Show::trailLen},
    {"curvature", &Show::curvature},
    {"lensForce", &Show::lensForce},
};
// clang-format on
