// UI frame cost: laying out 300 elements (panels of buttons with images and labels, some
// rotated and scaled, under canvas groups) and hit testing a handful of touches, as the input
// step does every frame; and the draw-list output of the same tree. target: layout + hit test
// under 20 us a frame, with no heap allocation once warm (reported as allocs/frame).

#include "bench/support/allocationCounter.hpp"
#include "platform/core/core.hpp"
#include "platform/render/drawList.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvasGroup.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/uiDrawing.hpp"
#include "platform/ui/uiLayout.hpp"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <string>

using benchsupport::allocations;

namespace {

using namespace platform;

constexpr glm::vec2 screen{1080.f, 1920.f};

// 1 canvas + 20 panels, each with a group, a background and 7 buttons of image + label:
// 1 + 20 * (1 + 14) = 301 elements.
void buildTree() {
    GameObject& canvasObject = createGameObject("Canvas");
    canvasObject.addComponent<Canvas>();
    for (int p = 0; p < 20; ++p) {
        GameObject& panel = createGameObject("panel", &canvasObject.transform());
        Transform& pt = panel.transform();
        pt.anchorMin = {0.f, 0.05f * p};
        pt.anchorMax = {1.f, 0.05f * (p + 1)};
        pt.sizeDelta = {-40.f, -8.f};
        if (p % 5 == 0) pt.setLocalEulerAngles({0, 0, 3.f});
        panel.addComponent<CanvasGroup>().alpha = 0.9f;
        panel.addComponent<Image>().color = {0.1f, 0.1f, 0.2f, 1.f};
        for (int b = 0; b < 7; ++b) {
            GameObject& button = createGameObject("button", &pt);
            Transform& bt = button.transform();
            bt.anchorMin = bt.anchorMax = {(b + 0.5f) / 7.f, 0.5f};
            bt.sizeDelta = {130.f, 80.f};
            if (b == 3) bt.setLocalScale({1.1f, 1.1f, 1.f});
            button.addComponent<Image>();
            button.addComponent<Button>();
            GameObject& label = createGameObject("label", &bt);
            label.transform().anchorMin = {0, 0};
            label.transform().anchorMax = {1, 1};
            label.transform().sizeDelta = {0, 0};
            Text& text = label.addComponent<Text>();
            text.text = "BUY " + std::to_string(b);
        }
    }
}

const glm::vec2 touches[] = {{100, 100}, {540, 960}, {1000, 1800}, {300, 1500}, {700, 400}};

void BM_UiLayoutAndHitTest(benchmark::State& state) {
    Engine engine;
    buildTree();
    UiLayout::rebuild(screen);
    const long before = allocations.load();
    int hits = 0;
    for (auto _ : state) {
        UiLayout::rebuild(screen);
        for (glm::vec2 t : touches)
            hits += UiLayout::hitTest(t) >= 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["elements"] = static_cast<double>(UiLayout::nodes().size());
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

void BM_UiDrawList(benchmark::State& state) {
    Engine engine;
    buildTree();
    FrameDrawList list;
    list.screenSize = glm::ivec2(screen);
    appendUi(list);
    const long before = allocations.load();
    for (auto _ : state) {
        list.clear();
        appendUi(list);
        benchmark::DoNotOptimize(list.ui.data());
    }
    state.counters["items"] = static_cast<double>(list.ui.size());
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
