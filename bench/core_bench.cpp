// Cost of the engine core's frame and of resolving a Ref. Targets: one frame with 1,000 active
// objects updating and 100 waiting routines under 50 µs; a Ref resolution a few ns.

#include "bench/support/allocationCounter.hpp"
#include "platform/core/core.hpp"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <vector>

using benchsupport::allocations;

using namespace platform;

namespace {

class Spinner : public Component {
  public:
    float angle = 0.f;
    void update() override { angle += Time::deltaTime() * 90.f; }
};

class Waiter : public Component {
  public:
    int wakes = 0;
    Routine waitLoop() {
        for (;;) {
            co_await waitForSeconds(0.5f);
            ++wakes;
        }
    }
};

void buildBusyScene(int objects, int routines) {
    for (int i = 0; i < objects; ++i)
        createGameObject("spinner").addComponent<Spinner>();
    for (int i = 0; i < routines; ++i) {
        auto& waiter = createGameObject("waiter").addComponent<Waiter>();
        waiter.startRoutine(waiter.waitLoop());
    }
}

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    buildBusyScene(static_cast<int>(state.range(0)), 100);
    engine.tick(1.f / 60.f); // starts
    const long long before = allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        engine.tick(1.f / 60.f);
        ++frames;
    }
    state.counters["allocsPerFrame"] = double(allocations.load() - before) / double(frames);
    state.SetLabel(std::to_string(state.range(0)) + " updating objects, 100 waiting routines");
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RefResolve(benchmark::State& state) {
    Engine engine;
    std::vector<Ref<Spinner>> refs;
    for (int i = 0; i < 1000; ++i)
        refs.emplace_back(createGameObject("s").addComponent<Spinner>());
    size_t i = 0;
    for (auto _ : state) {
        Spinner* s = refs[i].get();
        benchmark::DoNotOptimize(s);
        i = (i + 1) % refs.size();
    }
}
BENCHMARK(BM_RefResolve);

void BM_RefResolveDestroyed(benchmark::State& state) {
    Engine engine;
    auto& object = createGameObject("gone");
    Ref<GameObject> ref = object.ref();
    destroy(object);
    engine.tick(0.f);
    for (auto _ : state)
        benchmark::DoNotOptimize(ref.get());
}
BENCHMARK(BM_RefResolveDestroyed);

} // namespace

BENCHMARK_MAIN();
