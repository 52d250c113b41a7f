// The world's layers of the viewport: the closed box, the trails and the
// bodies with their decorations, names, velocity arrows and selection mark.
// All of them draw through the camera over viewport.vpRect (lab/viewport.h).
#pragma once

#include <cstdint>
#include <vector>

#include "kit/rect.h"

// Past this many bodies only the selected one shows its name, its arrow.
constexpr int32_t kNameLimit = 40;
constexpr int32_t kArrowLimit = 60;
// Bodies further than this outside the viewport are not drawn at all.
constexpr int32_t kOffscreenMargin = 60;

void DrawBox();
void DrawTrails();
void DrawBodies();
