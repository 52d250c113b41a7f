// The eight built-in scenes, built by code (World::preset), and loading one.
#pragma once

#include <cstdint>

constexpr int32_t kSceneCount = 8;
extern const wchar_t* const sceneNames[kSceneCount];

// Rebuilds the world as built-in scene n and starts it: the scene's display
// switches, no selection, time running, a new energy reference, the camera
// fitted, an empty history, no current scene file and the default titles.
void LoadScene(int32_t n);
