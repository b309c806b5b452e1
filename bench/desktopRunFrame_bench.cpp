// A run's frame through the real GL device at 1080 x 1920 (run it under Xvfb, where Mesa's llvmpipe
// draws): the draw calls of the frame and the renderer's own CPU work (building and submitting the
// frame, driver calls excluded; GlRenderDevice::stats()), apart from the whole frame with the driver.
// The renderer's CPU work is counted in its parts: the scene walk that builds the frame's draw list
// (RenderModule::buildFrame, timed on a spare list), the device's batching of it, and the device's
// whole frame with its GL calls (submission into the driver; llvmpipe rasterises on its own threads
// and at the swap, which only the whole frame's time holds).
// Heap allocations are counted over the whole frame, the GL device's included (target: none).
// Targets: renderer CPU under 1 ms, 60 draw calls or fewer. Skips itself where no window can open.

#include "bench/support/allocationCounter.hpp"
#include "bench/support/benchGameState.hpp"
#include "game/autoplay/autoplayer.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/score/scoreCounter.hpp"
#include "platform/app/desktop/desktopWindow.hpp"
#include "platform/app/engineHost.hpp"
#include "platform/core/log.hpp"
#include "platform/render/font.hpp"
#include "platform/render/gl/glRenderDevice.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using namespace game;
constexpr float frame = 1.f / 60.f;

// A returning player's run scene drawn into a real window; quiet services, silent audio.
struct WindowedRun {
    std::unique_ptr<platform::DesktopWindow> window;
    std::unique_ptr<platform::GlRenderDevice> device;
    std::unique_ptr<platform::EngineHost> host;
    benchsupport::BenchGameState gameState;

    WindowedRun() {
        platform::DesktopWindowOptions options;
        options.size = {1080, 1920};
        options.vsync = false; // the frame's own cost, not the display's pace
        window = platform::DesktopWindow::open(options);
        if (!window) return;
        auto font = std::make_shared<platform::Font>();
        font->load(platform::FontPaths::defaults());
        platform::DesktopWindow* w = window.get();
        device = std::make_unique<platform::GlRenderDevice>(font, [w] { return w->drawableSize(); });
        host = std::make_unique<platform::EngineHost>(
            platform::HostConfig{.seed = 11, .renderDevice = device.get(), .screenSize = {1080, 1920}});
        registerScenes(host->engine());
        host->engine().loadSceneNow(gameSceneName);
    }
    ~WindowedRun() { host.reset(); }
    void tick() {
        std::vector<platform::InputEvent> events;
        window->pollEvents(events);
        host->tick(frame);
        window->swap();
    }
};

void BM_DesktopRunFrame(benchmark::State& state) {
    WindowedRun run;
    if (!run.window) {
        state.SkipWithError("no window could be opened (run under xvfb-run)");
        return;
    }
    Autoplayer player({.seed = 5, .missProbability = 0.0, .replay = false});
    auto* counter = run.host->engine().findObjectOfType<ScoreCounter>();
    // Past the starter groups, so the track carries pickups and scenery as in a real run.
    while (counter->countedScore < 30 && player.runs().empty()) {
        player.beforeFrame();
        run.tick();
    }
    if (!player.runs().empty()) return state.SkipWithError("the run ended before 30 points");
    platform::FrameDrawList spare;
    double sceneWalkMs = 0.0, submitMs = 0.0;
    double rendererMs = 0.0, worstRendererMs = 0.0;
    long long drawCalls = 0, frames = 0;
    long long allocs = 0, framesWithAllocs = 0;
    int mostDrawCalls = 0;
    for (auto _ : state) {
        player.beforeFrame();
        const long long allocsBefore = benchsupport::allocations.load();
        const auto start = std::chrono::steady_clock::now();
        run.tick();
        const auto end = std::chrono::steady_clock::now();
        const long long made = benchsupport::allocations.load() - allocsBefore;
        allocs += made;
        if (made > 0) ++framesWithAllocs;
        const platform::RenderStats stats = run.device->stats();
        submitMs += run.device->lastFrameTotalMilliseconds();
        const auto walkStart = std::chrono::steady_clock::now();
        run.host->render().buildFrame(spare);
        sceneWalkMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - walkStart).count();
        rendererMs += stats.cpuMilliseconds;
        worstRendererMs = std::max(worstRendererMs, stats.cpuMilliseconds);
        drawCalls += stats.drawCalls;
        mostDrawCalls = std::max(mostDrawCalls, stats.drawCalls);
        ++frames;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    // HOPLINE_BENCH_PNG=<file> keeps a picture of the measured frame, to see what was drawn.
    if (const char* png = std::getenv("HOPLINE_BENCH_PNG")) {
        run.host->render().requestScreenshot(png, 0.5f);
        run.tick();
    }
    const double n = double(std::max(1LL, frames));
    state.counters["sceneWalkMs"] = sceneWalkMs / n;
    state.counters["batchingMs"] = rendererMs / n;
    state.counters["deviceWithGlCallsMs"] = submitMs / n;
    state.counters["batchingMsWorst"] = worstRendererMs;
    state.counters["drawCalls"] = double(drawCalls) / n;
    state.counters["drawCallsMost"] = mostDrawCalls;
    state.counters["allocsPerFrame"] = double(allocs) / n;
    state.counters["framesWithAllocs"] = double(framesWithAllocs);
}
BENCHMARK(BM_DesktopRunFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
