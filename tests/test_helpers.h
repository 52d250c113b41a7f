// Helpers that several test programs share: a file's bytes, the powder grid
// counted and its generator replayed independently of the engine, and a command
// row swapped for a probe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/commands.h"
#include "desktop/commands.h"
#include "powder/grid.h"

// The file's bytes as they are on disk; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// How many cells of the powder grid hold element `type` (kPEmpty: the empty ones).
inline int32_t CountType(int type) {
    int32_t n = 0;
    for (const PCell& c : powder.pg) n += c.type == type;
    return n;
}

// The powder generator's state `n` draws after `from`, worked out here rather than
// with the engine's PNextState, so that a change to the engine's generator shows.
inline uint32_t DrawsAhead(uint32_t from, int n) {
    for (int i = 0; i < n; ++i) {
        from ^= from << 13;
        from ^= from >> 17;
        from ^= from << 5;
    }
    return from;
}

// Installs the program's command table with row `id` acting through `action` and
// enabled by `enabled`, so a test can count what every door runs; false if refused.
inline bool InstallProbeCommand(int32_t id, void (*action)(int32_t), bool (*enabled)()) {
    std::vector<Command> rows = CommandTable();
    for (Command& c : rows)
        if (c.id == id) {
            c.action = action;
            c.enabled = enabled;
        }
    return SetCommands(rows);
}
