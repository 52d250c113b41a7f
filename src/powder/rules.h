// The elements' own rules, which the movement pass runs on a cell before it
// moves: salt dissolves, acid eats, lava and fire set things alight, smoke
// fades, plants grow and clones emit.
#pragma once

#include <cstdint>

#include "powder/grid.h"

// What a cell's rule leaves behind.
struct PRuleOutcome {
    uint32_t state;  // the generator after the rule's draws
    bool done;       // the cell must not move in this step
};

// Runs the rule of the element at (x, y), drawing from `state`. Takes and
// returns the generator's state rather than a reference, so that it stays in
// a register on both sides.
PRuleOutcome PRunMaterialRule(uint32_t state, int x, int y);

// The elements (as bits 1 << element) whose presence beside a cell gives its
// rule something to do; a rule that acts on its own, or an element without a
// rule, is absent. Most salt and lava cells have nothing of the kind around
// them, and are spared the call.
struct PRuleTriggers {
    bool hasRule[kPElements] = {};
    uint32_t needs[kPElements] = {};  // 0: the rule always runs
    // Fills both from the rules' cases and the elements' table.
    PRuleTriggers();
};
// The triggers of every element's rule, built once at start-up.
extern const PRuleTriggers pRuleTriggers;

// The elements of the neighbours of (x, y) inside the grid, as bits.
[[gnu::always_inline]] inline uint32_t PNeighbourElements(int x, int y) {
    const PCell* c = &powder.pg[y * kPW + x];
    uint32_t bits = 0;
    if (x > 0) bits |= uint32_t{1} << c[-1].type;
    if (x < kPW - 1) bits |= uint32_t{1} << c[1].type;
    if (y > 0) bits |= uint32_t{1} << c[-kPW].type;
    if (y < kPH - 1) bits |= uint32_t{1} << c[kPW].type;
    return bits;
}

// Whether a cell of element `type` at (x, y) has a rule with something to do;
// inline because the movement pass asks it of every cell it visits.
[[gnu::always_inline]] inline bool PRuleHasWork(int type, int x, int y) {
    if (!pRuleTriggers.hasRule[type]) return false;
    uint32_t needs = pRuleTriggers.needs[type];
    return needs == 0 || (PNeighbourElements(x, y) & needs) != 0;
}
