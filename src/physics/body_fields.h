// The table of a body's stored fields, which the scene file's body line, its
// reading, the dump's body line and the fuzzer's comparison all walk.
#pragma once

#include <cstdint>

#include "physics/world.h"

// How a field is stored and written: an integer, a number as a double, a flag as 0 or 1.
enum class BodyFieldKind : uint8_t { kInteger, kNumber, kFlag };

// One stored field of a body; exactly the member of its kind is set.
struct BodyField {
    const char* name;
    BodyFieldKind kind;
    int32_t BodyState::*integer = nullptr;
    double BodyState::*number = nullptr;
    bool BodyState::*flag = nullptr;
};

constexpr int kBodyFieldCount = 13;

// Every field in the order a body's line holds them: the id, the seven numbers,
// the three flags, the colour and the style. The name is not a field of the
// table: it always comes last on the line, after these.
inline constexpr BodyField kBodyFields[kBodyFieldCount] = {
    {"id", BodyFieldKind::kInteger, &BodyState::id},
    {"x", BodyFieldKind::kNumber, nullptr, &BodyState::x},
    {"y", BodyFieldKind::kNumber, nullptr, &BodyState::y},
    {"vx", BodyFieldKind::kNumber, nullptr, &BodyState::vx},
    {"vy", BodyFieldKind::kNumber, nullptr, &BodyState::vy},
    {"m", BodyFieldKind::kNumber, nullptr, &BodyState::m},
    {"q", BodyFieldKind::kNumber, nullptr, &BodyState::q},
    {"r", BodyFieldKind::kNumber, nullptr, &BodyState::r},
    {"blackHole", BodyFieldKind::kFlag, nullptr, nullptr, &BodyState::blackHole},
    {"manualSize", BodyFieldKind::kFlag, nullptr, nullptr, &BodyState::manualSize},
    {"fixed", BodyFieldKind::kFlag, nullptr, nullptr, &BodyState::fixed},
    {"color", BodyFieldKind::kInteger, &BodyState::color},
    {"style", BodyFieldKind::kInteger, &BodyState::style},
};
