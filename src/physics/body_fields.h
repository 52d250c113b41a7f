// The table of a body's stored fields, which the scene file's body line, its
// reading, the dump's body line and the fuzzer's comparison all walk.
#pragma once

#include "physics/field_table.h"
#include "physics/world.h"

// Every field in the order a body's line holds them: the id, the seven numbers,
// the three flags, the colour and the style. The name is not a field of the
// table: it always comes last on the line, after these.
inline constexpr Field<BodyState> kBodyFields[] = {
    {"id", &BodyState::id},
    {"x", &BodyState::x},
    {"y", &BodyState::y},
    {"vx", &BodyState::vx},
    {"vy", &BodyState::vy},
    {"m", &BodyState::m},
    {"q", &BodyState::q},
    {"r", &BodyState::r},
    {"blackHole", &BodyState::blackHole},
    {"manualSize", &BodyState::manualSize},
    {"fixed", &BodyState::fixed},
    {"color", &BodyState::color},
    {"style", &BodyState::style},
};
