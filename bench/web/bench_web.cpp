// The physics benchmark of the page: ns per pair of one force evaluation of the
// galaxy (241 bodies) on every pair path this build has, and the time of one
// displayed galaxy frame (64 RK4 sub-steps). Prints one line per figure,
// "accel PATH ns_per_pair V" and "frame PATH ms V", which the page shows in its
// dump and bench/web/run.sh reads.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "../galaxy_bench.h"
#include "physics/pairs.h"

namespace {

// Each figure is the best of a few rounds of at least this long: the page's
// clock is coarse and the engine's compiler warms up during the first round.
constexpr double kRoundSeconds = 0.25;
constexpr int kRounds = 5;

using Clock = std::chrono::steady_clock;

// Best seconds per call of `fn` over kRounds rounds.
template <typename Fn>
double BestSecondsPerCall(Fn&& fn) {
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        const Clock::time_point start = Clock::now();
        long calls = 0;
        double elapsed = 0;
        do {
            fn();
            ++calls;
            elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        } while (elapsed < kRoundSeconds);
        best = std::min(best, elapsed / static_cast<double>(calls));
    }
    return best;
}

void BenchAccel(PairPath path) {
    LoadGalaxy(false);
    SetPairPath(path);
    AccelInput s = ReadAccelInput();
    volatile double sink = 0;
    const double sec = BestSecondsPerCall([&] {
        world.accel(s.pos, s.vel, s.out);
        sink = sink + s.out[0].x;
    });
    std::printf("accel %s ns_per_pair %.3f\n", PairPathName(path), sec * 1e9 / PairCount(s.pos.size()));
}

void BenchFrame(PairPath path) {
    SetPairPath(path);
    LoadGalaxyFrame();
    const World start = world;
    const double sec = BestSecondsPerCall([&] {
        world = start;
        RunGalaxyFrame();
    });
    std::printf("frame %s ms %.3f\n", PairPathName(path), sec * 1e3);
}

}  // namespace

int main() {
    for (PairPath path : {PairPath::Plain, PairPath::Portable, PairPath::Simd128})
        if (PairPathSupported(path)) BenchAccel(path);
    for (PairPath path : {PairPath::Portable, PairPath::Simd128})
        if (PairPathSupported(path)) BenchFrame(path);
    std::fflush(stdout);
    return 0;
}
