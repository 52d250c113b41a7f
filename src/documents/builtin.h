// Loading one of the eight built-in scenes that World::preset builds.
#pragma once

#include <cstdint>

#include "physics/presets.h"  // kSceneCount, sceneNames

// Rebuilds the world as built-in scene n and starts it: the scene's display
// switches, no selection, time running, a new energy reference, the camera
// fitted, an empty history, no current scene file and the default titles.
void LoadScene(int32_t n);
