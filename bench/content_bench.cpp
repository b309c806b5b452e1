// Start-up cost of the synthesised content: every clip and mesh is rendered once when the game
// starts, so these times add straight to the wait before the first frame. Each music loop should
// stay under about 100 ms in a Release build.

#include "game/content/meshLibrary.hpp"
#include "game/content/musicSynth.hpp"
#include "game/content/soundEffects.hpp"

#include <benchmark/benchmark.h>

namespace {

void renderOneLoop(benchmark::State& state) {
    const auto id = static_cast<game::MusicId>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(game::renderMusic(id));
    state.SetLabel(std::string(game::musicName(id)));
}
BENCHMARK(renderOneLoop)
    ->DenseRange(0, static_cast<int>(game::allMusicIds.size()) - 1)
    ->Unit(benchmark::kMillisecond);

void renderAllEffects(benchmark::State& state) {
    for (auto _ : state)
        for (game::SoundId id : game::allSoundIds)
            benchmark::DoNotOptimize(game::renderSound(id));
}
BENCHMARK(renderAllEffects)->Unit(benchmark::kMillisecond);

void buildAllMeshes(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < game::meshCount; ++i)
            benchmark::DoNotOptimize(game::buildMesh(static_cast<game::MeshId>(i)));
}
BENCHMARK(buildAllMeshes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
