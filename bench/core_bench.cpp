// cost of the engine core's frame and of resolving a Ref. Targets: one frame with 1,000 active
// objects updating and 100 waiting routines under 50 µs; a Ref resolution a few ns; starting a
// routine like the ones started before takes nothing from the heap.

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

// Starts a few short routines every frame, as landings and world resets do.
class Starter : public Component {
  public:
    int finished = 0;
    void update() override {
        for (int i = 0; i < 10; ++i)
            startRoutine(shortWait(i));
    }

  private:
    Routine shortWait(int frames) {
        for (int i = 0; i < frames; ++i)
            co_await nextFrame();
        ++finished;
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

void BM_RoutineStarts(benchmark::State& state) {
    Engine engine;
    createGameObject("starter").addComponent<Starter>();
    for (int i = 0; i < 20; ++i) // as many routines as it keeps alive at once
        engine.tick(1.f / 60.f);
    const long long before = allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        engine.tick(1.f / 60.f);
        ++frames;
    }
    state.counters["allocsPerStart"] = double(allocations.load() - before) / double(10 * frames);
    state.SetLabel("10 routines started and 10 finished per frame");
}
BENCHMARK(BM_RoutineStarts)->Unit(benchmark::kMicrosecond);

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
