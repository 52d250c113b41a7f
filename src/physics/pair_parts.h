// The pair sums of a large world cut into two fixed parts that may run on two
// threads. The cut depends on the number of bodies alone and each part sums into
// its own storage, the two being added in one fixed order afterwards, so a result
// is the same whether the parts ran side by side or one after the other: it
// depends on the world, never on the number of cores or on timing.
#pragma once

#include <cstddef>
#include <functional>

// From this many bodies the pair sums are cut in two; below, one part in one thread.
constexpr size_t kPairPartsFrom = 1000;

// The first row of the second part: the rows before it and the rows from it have
// about as many pairs (i, j > i) each. A multiple of 4, so both parts start a row block.
size_t PairSplitRow(size_t n);

// Whether RunPairParts may use a second thread (the default where the build has
// threads); off, the parts run one after the other, with the same results.
void SetPairPartsThreaded(bool threaded);

// Runs part(0) and part(1), on two threads when the build and the machine have
// them, and returns when both are done. part(1) must touch nothing part(0) touches.
void RunPairParts(const std::function<void(int)>& part);
