// The program's icon and the scene files' icon, drawn by code at any size so
// that the window, the user's icon theme and the installed package all show
// the same picture: a blue planet with a tilted orbit and a yellow moon; the
// scene icon puts it on a sheet of paper with a folded corner.
#pragma once

#include <cstdint>
#include <vector>

// The sizes an icon theme holds, in pixels (square).
constexpr int32_t kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// `size` × `size` pixels, top row first, each 0xAARRGGBB with straight (not
// premultiplied) alpha; the background is transparent.
std::vector<uint32_t> ProgramIcon(int32_t size);
std::vector<uint32_t> SceneIcon(int32_t size);
