// The eight built-in scenes that World::preset builds, and the scene builder's
// random draws.
#pragma once

#include <cstdint>

constexpr int kSceneCount = 8;
extern const wchar_t* const sceneNames[kSceneCount];

// One xorshift step of `state` (x ^= x << 13; x ^= x >> 17; x ^= x << 5),
// returning (x & 0xFFFFFF)/2^24, uniform in [0, 1).
double XorshiftUnit(uint32_t& state);
