// The built-in scenes that World::preset builds (the eight classic ones, 0 to 7,
// and the lesson scene "Lois de Kepler", 9), and the scene builder's random draws.
#pragma once

#include <cstdint>

constexpr int kSceneCount = 8;
extern const wchar_t* const sceneNames[kSceneCount];
constexpr int kKeplerScene = 9;  // a heavy star and three planets on ellipses of e = 0, 0.3 and 0.6
extern const wchar_t* const keplerSceneName;

// The name of built-in scene n, or null when there is none.
const wchar_t* SceneName(int n);

// One xorshift step of `state` (x ^= x << 13; x ^= x >> 17; x ^= x << 5),
// returning (x & 0xFFFFFF)/2^24, uniform in [0, 1).
double XorshiftUnit(uint32_t& state);
