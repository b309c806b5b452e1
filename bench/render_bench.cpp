// The renderer's cost for a run-like frame (about 40 meshes, 200 particles, 60 UI items).
//  - FrameBatching: the device's own CPU work (sorting, instance and quad building, text layout),
//    no GL involved; runs anywhere.
//  - GlFrame: a whole frame through the GL device into an off-screen target, finished with
//    glFinish; under Xvfb that is Mesa's llvmpipe, so the wall time is mostly the software
//    rasteriser. Reports draw calls and the device's CPU milliseconds as counters. Skipped
//    without a display.

#include "platform/app/desktop/desktopWindow.hpp"
#include "platform/render/gl/frameBatcher.hpp"
#include "platform/render/gl/glRenderDevice.hpp"
#include "tests/support/sampleFrame.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using namespace platform;

sample::SampleSize runLikeFrame() {
    sample::SampleSize size;
    size.boxGroups = 9;   // 18 boxes and 3 rings
    size.scenery = 6;     // 18 pieces of scenery; with the ball and its shadow about 40 meshes
    size.particles = 199; // plus the landing ring: 200 billboards
    size.uiRepeats = 8;   // about 60 UI items
    return size;
}

struct Scene {
    sample::SampleMeshes meshes;
    sample::SampleTexts texts;
    FrameDrawList frame;
    Scene() { sample::buildSampleFrame(frame, meshes, texts, {1080, 1920}, runLikeFrame()); }
};

void FrameBatching(benchmark::State& state) {
    Scene scene;
    Font font;
    font.load(FontPaths::defaults());
    FrameBatcher batcher;
    batcher.build(scene.frame, &font); // first-use glyph baking is start-up work, not frame work
    for (auto _ : state) {
        batcher.build(scene.frame, &font);
        benchmark::DoNotOptimize(batcher.uiVertices().data());
    }
    state.counters["meshes"] = static_cast<double>(scene.frame.meshes.size());
    state.counters["billboards"] = static_cast<double>(scene.frame.billboards.size());
    state.counters["uiItems"] = static_cast<double>(scene.frame.ui.size());
    state.counters["meshBatches"] = static_cast<double>(batcher.meshBatches().size());
}
BENCHMARK(FrameBatching)->Unit(benchmark::kMicrosecond);

void GlFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run -a -s '-screen 0 1080x1920x24'");
        return;
    }
    DesktopWindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.size = {540, 960};
    auto window = DesktopWindow::open(options);
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene scene;
    const float scale = static_cast<float>(state.range(0)) / 100.f;
    auto font = std::make_shared<Font>();
    font->load(FontPaths::defaults());
    GlRenderDevice device(font, [&] { return window->drawableSize(); });
    GlRenderDevice::Image image;
    device.renderToImage(scene.frame, scale,
                         image); // uploads meshes and bakes glyphs once, outside the timing
    double deviceMs = 0.0;
    for (auto _ : state) {
        device.renderToImage(scene.frame, scale, image);
        deviceMs += device.stats().cpuMilliseconds;
    }
    state.counters["drawCalls"] = device.stats().drawCalls;
    state.counters["deviceCpuMs"] = deviceMs / static_cast<double>(state.iterations());
}
// 25 % and 100 % of 1080 × 1920: the small one shows the per-frame overhead apart from fill cost.
BENCHMARK(GlFrame)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
