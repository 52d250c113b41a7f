// The powder step's generator held in a register: the material rules and the
// movement pass draw on nearly every cell, each draw depending on the one
// before, so they share these inline helpers rather than go through `powder.prs`.
#pragma once

#include <cstdint>

#include "powder/grid.h"

// The generator's state as a value the pass keeps to itself; `powder.prs` is stale
// while a pass holds one.
struct PDraws {
    uint32_t state;
    // Advances the state once and returns it.
    uint32_t Next() { return state = PNextState(state); }
    // A uniform number in [0, 1) from one draw.
    double Unit() { return PUnitOf(Next()); }
};

// Runs `call`, which draws through `powder.prs` (PwIgnite, PwTransform, PSet), with
// the generator handed over to `powder.prs` and taken back after it.
template <class Call>
void PDrawingThroughPrs(PDraws& r, Call&& call) {
    powder.prs = r.state;
    call();
    r.state = powder.prs;
}

// Draws only when `when` holds, without a branch: in a mixed grid whether a
// neighbour gives a rule a draw is a coin toss that the processor cannot
// learn. Returns the draw's value, meaningless when `when` is false.
[[gnu::always_inline]] inline uint32_t PDrawIf(PDraws& r, bool when) {
    uint32_t next = PNextState(r.state);
    r.state = when ? next : r.state;
    return next;
}

// Whether a draw's unit number u gives u x 1000 < `perMille`, in integers:
// both sides scaled by 2^24 are exact. Never true for 0 per mille.
constexpr bool PBelowPerMille(uint32_t draw, int perMille) {
    return uint64_t{draw & 0xFFFFFFu} * 1000 < static_cast<uint64_t>(perMille) << 24;
}
