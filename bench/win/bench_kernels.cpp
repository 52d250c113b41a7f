// The pair kernels' speed where Google Benchmark is not at hand: ns per pair of
// one force evaluation of the galaxy (241 bodies) on every pair path this
// processor runs, and one displayed galaxy frame (64 RK4 sub-steps) on each.
// Built natively and for Windows, so that tests/win/run.sh puts the program
// under wine beside the Linux one in the same run. Prints
// "accel PATH ns_per_pair V" and "frame PATH ms V", one figure a line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "../galaxy_bench.h"
#include "physics/pairs.h"

namespace {

// Each figure is the fastest of many short batches, which a busy machine
// interrupts less often than one long run.
constexpr double kBatchSeconds = 0.002;
constexpr double kFigureSeconds = 1.0;
constexpr PairPath kPaths[] = {PairPath::Plain, PairPath::Portable, PairPath::Avx2, PairPath::Avx512};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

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

// The sum over the frame's sub-steps of each one's fastest time across repeated frames.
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
    for (PairPath path : kPaths)
        if (PairPathSupported(path)) BenchAccel(path);
    for (PairPath path : kPaths)
        if (PairPathSupported(path)) BenchFrame(path);
    std::fflush(stdout);
    return 0;
}
