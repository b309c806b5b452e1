// What the page's test hook (web/shell/testHook.js) reads of the running game: the scene, saved
// values, where a UI object is on screen and what it says, the time scale, and the count of heap
// allocations (the web build counts every operator new, so a benchmark can show a frame makes none).
// Its one lever: holding the countdowns that close a choice, for tests on a loaded machine.
#include "platform/core/engine.hpp"
#include "platform/core/gameObject.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/uiLayout.hpp"

#include <cstdlib>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <new>
#include <string>

namespace {

long long allocationCount = 0;
bool tracingAllocations = false;

// Counts each allocation's call stack (the benchmark's way to find where a frame allocates).
// clang-format off
EM_JS(void, hoplineTestNoteAllocation, (int size), {
    if (Module.hoplineNoteAllocation) Module.hoplineNoteAllocation(size, new Error().stack || "");
});
// clang-format on

platform::GameObject* below(platform::Transform& root, std::string_view name, bool direct) {
    for (int i = 0; i < root.childCount(); ++i) {
        platform::Transform* child = root.getChild(i);
        if (child->gameObject().name() == name) return &child->gameObject();
        if (!direct)
            if (platform::GameObject* found = below(*child, name, false)) return found;
    }
    return nullptr;
}

// "Root/Child/Grandchild" from a root object; a first name that is no root's is looked for
// anywhere, and the rest of the path below it.
platform::GameObject* find(std::string_view path) {
    platform::Engine* engine = platform::Engine::currentOrNull();
    if (!engine) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    platform::GameObject* current = nullptr;
    for (platform::GameObject* root : engine->rootObjects())
        if (root->name() == first) {
            current = root;
            break;
        }
    if (!current)
        for (platform::GameObject* root : engine->rootObjects())
            if ((current = below(root->transform(), first, false))) break;
    if (slash == std::string_view::npos) return current;
    std::string_view rest = path.substr(slash + 1);
    while (current && !rest.empty()) {
        const size_t next = rest.find('/');
        current = below(current->transform(), rest.substr(0, next), true);
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    return current;
}

std::string& answer() {
    static std::string text;
    return text;
}

// The screen rectangle of `local` (in the object's own UI space) of the object at `path`, as
// x, y (from the top left), width, height in CSS pixels; null when the object is not on screen.
const float* cssRect(const char* path, const platform::Rect* local) {
    static float rect[4];
    const platform::GameObject* object = find(path);
    if (!object || !object->activeInHierarchy()) return nullptr;
    const glm::vec2 screen(platform::Input::screenSize());
    platform::UiLayout::rebuild(screen);
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const float toCss = cssWidth > 0.0 ? static_cast<float>(cssWidth) / screen.x : 1.f;
    for (const platform::UiNode& node : platform::UiLayout::nodes()) {
        if (node.object != object) continue;
        const platform::Rect& r = local ? *local : node.rect;
        const glm::vec2 a = node.toScreen.apply(r.min);
        const glm::vec2 b = node.toScreen.apply(r.max());
        const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        rect[0] = lo.x * toCss;
        rect[1] = (screen.y - hi.y) * toCss;
        rect[2] = (hi.x - lo.x) * toCss;
        rect[3] = (hi.y - lo.y) * toCss;
        return rect;
    }
    return nullptr;
}

} // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocationCount;
    if (tracingAllocations) hoplineTestNoteAllocation(static_cast<int>(size));
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::abort();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* hoplineTestScene() {
    platform::Engine* engine = platform::Engine::currentOrNull();
    answer() = engine ? engine->activeScene().name() : "";
    return answer().c_str();
}

EMSCRIPTEN_KEEPALIVE int hoplineTestStoreInt(const char* key) {
    return platform::Store::active().getInt(key);
}

EMSCRIPTEN_KEEPALIVE const char* hoplineTestStoreString(const char* key) {
    answer() = platform::Store::active().getString(key);
    return answer().c_str();
}

EMSCRIPTEN_KEEPALIVE const float* hoplineTestRect(const char* path) {
    return cssRect(path, nullptr);
}

// Where option `index` of the open drop-down at `path` is, as hoplineTestRect; null when it is shut.
EMSCRIPTEN_KEEPALIVE const float* hoplineTestDropdownOption(const char* path, int index) {
    const platform::GameObject* object = find(path);
    const platform::Dropdown* dropdown = object ? object->getComponent<platform::Dropdown>() : nullptr;
    if (!dropdown || !dropdown->isExpanded() || index < 0 ||
        index >= static_cast<int>(dropdown->options.size()))
        return nullptr;
    const platform::Rect option = dropdown->optionRect(index);
    return cssRect(path, &option);
}

// The drop-down's options, one per line.
EMSCRIPTEN_KEEPALIVE const char* hoplineTestDropdownOptions(const char* path) {
    const platform::GameObject* object = find(path);
    const platform::Dropdown* dropdown = object ? object->getComponent<platform::Dropdown>() : nullptr;
    answer().clear();
    if (dropdown)
        for (const std::string& option : dropdown->options)
            answer() += option + "\n";
    return answer().c_str();
}

// The text of the Text at `path` or the first one below it; null when there is none.
EMSCRIPTEN_KEEPALIVE const char* hoplineTestText(const char* path) {
    const platform::GameObject* object = find(path);
    if (!object) return nullptr;
    const platform::Text* text = object->getComponent<platform::Text>();
    if (!text) text = object->getComponentInChildren<platform::Text>(true);
    if (!text) return nullptr;
    answer() = text->text;
    return answer().c_str();
}

EMSCRIPTEN_KEEPALIVE int hoplineTestActive(const char* path) {
    const platform::GameObject* object = find(path);
    return object && object->activeInHierarchy() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE float hoplineTestTimeScale() {
    return platform::Time::timeScale();
}

EMSCRIPTEN_KEEPALIVE double hoplineTestFrames() {
    return static_cast<double>(platform::Time::frameCount());
}

// Holds the countdowns that close a choice on their own (see Time::holdCountdowns), so a test
// on a starved machine taps what it sees; let go, they count on from where they stood.
EMSCRIPTEN_KEEPALIVE void hoplineTestHoldCountdowns(int held) {
    platform::Time::holdCountdowns(held != 0);
}

// While on, every operator new's call stack is counted in Module.hoplineAllocationStacks.
EMSCRIPTEN_KEEPALIVE void hoplineTestTraceAllocations(int on) {
    tracingAllocations = on != 0;
}

EMSCRIPTEN_KEEPALIVE double hoplineTestAllocations() {
    return static_cast<double>(allocationCount);
}

// Every log line so far, one per line, with its level.
EMSCRIPTEN_KEEPALIVE const char* hoplineTestLog() {
    answer().clear();
    for (const platform::LogEntry& entry : platform::Log::entries()) {
        answer() += entry.level == platform::LogLevel::error     ? "error: "
                    : entry.level == platform::LogLevel::warning ? "warning: "
                                                                 : "info: ";
        answer() += entry.text;
        answer() += '\n';
    }
    return answer().c_str();
}

} // extern "C"
