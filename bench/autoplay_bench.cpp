// A whole autoplayed run to 1,000 points, simulated headless at 1/60 s frames (target: under 2 s),
// and one frame of a running "GameScene" in the steady state of a flight, with its heap
// allocations counted (target: none, the frames that lay the next group included; those are
// counted apart all the same, since they also carry the world reset now and then).

#include "bench/support/allocationCounter.hpp"
#include "bench/support/benchGameState.hpp"
#include "game/autoplay/autoplayer.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/score/scoreCounter.hpp"
#include "game/world/boxSpawner.hpp"
#include "platform/app/engineHost.hpp"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <new>

using benchsupport::allocations;

namespace {

using namespace game;
constexpr float frame = 1.f / 60.f;

// The run scene with a memory store (a returning player, button steering), quiet services and
// the null devices: what `hopline --headless` runs, minus the files.
struct HeadlessRun {
    benchsupport::BenchGameState gameState;
    platform::EngineHost host{platform::HostConfig{.seed = 11}};

    HeadlessRun() {
        registerScenes(host.engine());
        host.engine().loadSceneNow(gameSceneName);
    }
};

void BM_AutoplayedRunTo1000(benchmark::State& state) {
    long long frames = 0;
    for (auto _ : state) {
        HeadlessRun run;
        Autoplayer player({.seed = 5, .missProbability = 0.0, .replay = false});
        auto* counter = run.host.engine().findObjectOfType<ScoreCounter>();
        while (counter->countedScore < 1000 && player.runs().empty()) {
            player.beforeFrame();
            run.host.tick(frame);
            ++frames;
        }
        if (!player.runs().empty()) state.SkipWithError("the run ended before 1,000 points");
    }
    state.counters["framesPerRun"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_AutoplayedRunTo1000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GameSceneFlightFrame(benchmark::State& state) {
    HeadlessRun run;
    Autoplayer player({.seed = 5, .missProbability = 0.0, .replay = false});
    platform::Engine& engine = run.host.engine();
    auto* counter = engine.findObjectOfType<ScoreCounter>();
    auto* ball = engine.findObjectOfType<BallBounceController>();
    auto* spawner = engine.findObjectOfType<BoxSpawner>();
    // Past the starter groups, so the file carries pickups, and into the middle of a flight.
    while (counter->countedScore < 30) {
        player.beforeFrame();
        run.host.tick(frame);
    }
    // The scene's music loops render on a worker thread; their buffers are not a frame's doing,
    // so they are waited for here rather than counted against the first frames measured.
    SoundLibrary::get(MusicId::run);
    SoundLibrary::get(MusicId::gameEnd);
    long long steadyFrames = 0;
    long long steadyAllocs = 0;
    long long layingFrames = 0;
    long long layingAllocs = 0;
    long long quietFrames = 0;
    bool laidLastFrame = false;
    for (auto _ : state) {
        // Only frames inside a flight count: a landing starts routines and effects.
        while (!(ball->canBounce && ball->t > 0.1f && ball->t < 0.8f)) {
            player.beforeFrame();
            run.host.tick(frame);
        }
        player.beforeFrame();
        const platform::GameObject* newest = spawner->newBoxGroupObject.get();
        const long long before = allocations.load();
        const auto start = std::chrono::steady_clock::now();
        run.host.tick(frame);
        const auto end = std::chrono::steady_clock::now();
        const long long made = allocations.load() - before;
        // Once per flight a group falls behind and lays the next one from the pool, which sets
        // itself up (its pickups, its obstacle) in the following frame.
        const bool laid = spawner->newBoxGroupObject.get() != newest;
        if (laid || laidLastFrame) {
            ++layingFrames;
            layingAllocs += made;
        } else {
            ++steadyFrames;
            steadyAllocs += made;
            if (made == 0) ++quietFrames;
        }
        laidLastFrame = laid;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocsPerSteadyFrame"] = double(steadyAllocs) / double(std::max(1LL, steadyFrames));
    state.counters["allocsPerGroupLaid"] = 2.0 * double(layingAllocs) / double(std::max(1LL, layingFrames));
    state.counters["steadyFramesWithNone%"] =
        100.0 * double(quietFrames) / double(std::max(1LL, steadyFrames));
    state.counters["groupFrames%"] = 100.0 * double(layingFrames) / double(layingFrames + steadyFrames);
}
BENCHMARK(BM_GameSceneFlightFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
