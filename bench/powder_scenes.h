// The busy sandboxes the powder benchmarks start from, and a snapshot that
// puts the sandbox back between timed runs.
#pragma once

#include <cstring>
#include <vector>

#include "powder/elements.h"
#include "powder/grid.h"
#include "powder/step.h"

namespace powder_scenes {

// Everything a step reads or writes, so each timed run starts from the same grid.
struct Snapshot {
    std::vector<PCell> cells;
    uint32_t rng;
    int32_t frame;
};

inline Snapshot Take() { return {std::vector<PCell>(powder.pg, powder.pg + kPCells), powder.prs, powder.pFrame}; }

inline void Restore(const Snapshot& s) {
    std::memcpy(powder.pg, s.cells.data(), sizeof powder.pg);
    powder.prs = s.rng;
    powder.pFrame = s.frame;
    powder.pBooms.clear();
}

inline constexpr int kMix[] = {kPSand, kPWater, kPOil, kPWood, kPFire, kPLava, kPSalt, kPSteam};

// A generator of the benchmarks' own, so that building a scene leaves `powder.prs` alone.
inline uint32_t NextScene(uint32_t& r) {
    r = r * 1664525u + 1013904223u;
    return r >> 16;
}

// Worst case: the lower three quarters of the grid, each cell drawn from the
// mixture, so that nearly every cell touches something it reacts with.
inline void FillNoise() {
    uint32_t r = 12345;
    for (int y = kPH / 4; y < kPH; ++y)
        for (int x = 0; x < kPW; ++x) PSet(x, y, kMix[NextScene(r) % 8]);
}

// As a pupil would paint it: solid blobs of each material of the mixture,
// until three quarters of the grid is full.
inline void FillBlobs() {
    uint32_t r = 12345;
    int filled = 0;
    const int rad = 14;
    while (filled < kPCells * 3 / 4) {
        const int cx = NextScene(r) % kPW, cy = NextScene(r) % kPH, type = kMix[NextScene(r) % 8];
        for (int y = cy - rad; y <= cy + rad; ++y)
            for (int x = cx - rad; x <= cx + rad; ++x)
                if (PInside(x, y) && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= rad * rad &&
                    PAt(x, y).type == kPEmpty) {
                    PSet(x, y, type);
                    ++filled;
                }
    }
}

}  // namespace powder_scenes
