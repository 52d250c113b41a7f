// Reading a scene whose last line runs on for megabytes without a line feed: a valid
// scene followed by 5, 10 and 30 MB of one line. The reader must stay linear in the
// text's size, so 30 MB takes about six times as long as 5 MB. And reading a saved
// scene of 1000 bodies, whose body lines the field tables write and read.
#include <benchmark/benchmark.h>

#include <string>

#include "scenes/scene_file.h"

namespace {

constexpr size_t kMegabyte = 1000000;

std::string SceneWithLongTail(size_t tailBytes) {
    SceneRecord scene;
    Body b;
    b.id = 1;
    scene.bodies.push_back(b);
    return FormatScene(scene) + std::string(tailBytes, 'x');
}

void BM_ReadSceneWithLongLine(benchmark::State& state) {
    const std::string text = SceneWithLongTail(size_t(state.range(0)) * kMegabyte);
    for (auto _ : state) {
        SceneParse parsed = ParseScene(text, SceneRecord{});
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadSceneWithLongLine)->Arg(5)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

std::string SceneOfBodies(int count) {
    SceneRecord scene;
    for (int i = 0; i < count; ++i) {
        Body b;
        b.id = i + 1;
        b.x = i * 1.0 / 3, b.y = -i * 2.0 / 7, b.vx = i * 0.1, b.vy = 1e-3 * i, b.m = 1 + i, b.r = 2.5;
        b.name[0] = L'A' + i % 26;
        scene.bodies.push_back(b);
    }
    scene.nextId = count + 1;
    return FormatScene(scene);
}

void BM_ReadSceneOfBodies(benchmark::State& state) {
    const std::string text = SceneOfBodies(int(state.range(0)));
    for (auto _ : state) {
        SceneParse parsed = ParseScene(text, SceneRecord{});
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadSceneOfBodies)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
