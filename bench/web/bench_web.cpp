// The physics benchmark of the page: ns per pair of one force evaluation of the
// galaxy (241 bodies) on every pair path this build has, and the time of one
// displayed galaxy frame (64 RK4 sub-steps) on the portable and SIMD paths. Prints one line per figure,
// "accel PATH ns_per_pair V" and "frame PATH ms V", which the page shows in its
// dump and bench/web/run.sh reads.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "../galaxy_bench.h"
#include "physics/pairs.h"

namespace {

// Each figure is the fastest of many short batches over a fixed time: a batch
// short enough to run between two preemptions on a busy machine, long enough
// for the page's clock; the first batches also let the engine's optimising
// compiler take over.
constexpr double kBatchSeconds = 0.002;
constexpr double kFigureSeconds = 1.5;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Fastest seconds per call of `fn` over the batches.
template <typename Fn>
double BestSecondsPerCall(Fn&& fn) {
    double best = 1e30;
    const Clock::time_point start = Clock::now();
    while (SecondsSince(start) < kFigureSeconds) {
        const Clock::time_point batch = Clock::now();
        long calls = 0;
        double elapsed = 0;
        do {
            fn();
            ++calls;
            elapsed = SecondsSince(batch);
        } while (elapsed < kBatchSeconds);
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

// A frame (tens of milliseconds) rarely runs between two preemptions on a busy
// machine, so it is timed sub-step by sub-step: the figure is the sum over the
// frame's sub-steps of each one's fastest time across repeated frames.
void BenchFrame(PairPath path) {
    SetPairPath(path);
    LoadGalaxyFrame();
    const World start = world;
    const double dt = FrameSubStep();
    std::vector<double> best(kFrameSubSteps, 1e30);
    const Clock::time_point begin = Clock::now();
    while (SecondsSince(begin) < kFigureSeconds) {
        world = start;
        for (int k = 0; k < kFrameSubSteps; ++k) {
            const Clock::time_point t = Clock::now();
            world.step(dt);
            best[k] = std::min(best[k], SecondsSince(t));
        }
    }
    double frame = 0;
    for (double b : best) frame += b;
    std::printf("frame %s ms %.3f\n", PairPathName(path), frame * 1e3);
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
