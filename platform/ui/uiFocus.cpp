#include "platform/ui/uiFocus.hpp"

#include "platform/core/gameObject.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/pointerDispatcher.hpp"
#include "platform/ui/uiItemPlacement.hpp"
#include "platform/ui/uiLayout.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Controls whose centres lie within this many pixels of each other vertically form one row.
constexpr float rowTolerancePixels = 12.f;
// The ring sits this far outside the control and is this thick (canvas units).
constexpr float ringGap = 10.f;
constexpr float ringThickness = 8.f;
const glm::vec4 ringColor{1.f, 0.84f, 0.1f, 1.f};
const glm::vec4 ringShadowColor{0.f, 0.f, 0.f, 0.6f};

struct FocusState {
    Ref<GameObject> focused;
    std::vector<int> scratch;
};

FocusState& state() {
    static FocusState s;
    return s;
}

glm::vec2 centreOf(const UiNode& node) {
    return node.toScreen.apply(node.rect.center());
}

bool walkable(int index) {
    const UiNode& node = UiLayout::nodes()[static_cast<size_t>(index)];
    if (!node.pointerHandler || !node.interactable || node.alpha <= 0.01f || !node.object) return false;
    // A button that is switched off shows as such and would not click: the walk passes it by.
    for (UiBehaviour* b = node.behaviours; b; b = b->nextOnSameObject())
        if (const auto* button = dynamic_cast<const Button*>(b); button && !button->isInteractable())
            return false;
    const int hit = UiLayout::hitTest(centreOf(node));
    return hit >= 0 && UiLayout::pressTargetFor(hit) == index;
}

int indexOfObject(const std::vector<int>& list, const GameObject* object) {
    if (!object) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (UiLayout::nodes()[static_cast<size_t>(list[i])].object == object) return static_cast<int>(i);
    return -1;
}

} // namespace

void UiFocus::candidates(std::vector<int>& out) {
    out.clear();
    const auto& nodes = UiLayout::nodes();
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
        if (walkable(i)) out.push_back(i);
    std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
        const glm::vec2 ca = centreOf(nodes[static_cast<size_t>(a)]);
        const glm::vec2 cb = centreOf(nodes[static_cast<size_t>(b)]);
        if (std::abs(ca.y - cb.y) > rowTolerancePixels) return ca.y > cb.y; // y is up: top first
        return ca.x < cb.x;
    });
}

void UiFocus::step(PointerDispatcher& dispatcher) {
    FocusState& s = state();
    for (const Touch& touch : Input::touches())
        if (touch.phase == TouchPhase::began) s.focused.reset();

    const bool down = Input::getKeyDown(Key::PadDown);
    const bool up = Input::getKeyDown(Key::PadUp);
    const bool confirm = Input::getKeyDown(Key::Return);
    const bool shown = s.focused.get() != nullptr;
    const bool right = shown && Input::getKeyDown(Key::RightArrow);
    const bool left = shown && Input::getKeyDown(Key::LeftArrow);
    if (!down && !up && !confirm && !right && !left) {
        if (!s.focused.get()) return;
    }
    // An open drop-down list takes its own presses; the walk waits until it closes.
    if (Dropdown::expandedOne()) return;

    candidates(s.scratch);
    int at = indexOfObject(s.scratch, s.focused.get());
    if (at < 0) s.focused.reset();
    const int count = static_cast<int>(s.scratch.size());
    if (count == 0) return;

    if (down || right || up || left) {
        const int direction = (down || right) ? 1 : -1;
        at = at < 0 ? (direction > 0 ? 0 : count - 1) : (at + direction + count) % count;
        s.focused = Ref<GameObject>(
            UiLayout::nodes()[static_cast<size_t>(s.scratch[static_cast<size_t>(at)])].object);
        return;
    }
    if (!confirm) return;
    if (at < 0) {
        // The first confirm on a screen shows where the focus is rather than tapping blind.
        s.focused = Ref<GameObject>(UiLayout::nodes()[static_cast<size_t>(s.scratch[0])].object);
        return;
    }
    const UiNode& node = UiLayout::nodes()[static_cast<size_t>(s.scratch[static_cast<size_t>(at)])];
    dispatcher.tap(*node.object, centreOf(node));
}

GameObject* UiFocus::focused() {
    return state().focused.get();
}

void UiFocus::appendRing(FrameDrawList& list, int canvasIndex) {
    const GameObject* object = focused();
    if (!object) return;
    for (const UiNode& node : UiLayout::nodes()) {
        if (node.object != object || node.canvas != canvasIndex) continue;
        const Rect around{node.rect.min - glm::vec2(ringGap), node.rect.size + glm::vec2(2.f * ringGap)};
        // A dark ring under the light one keeps the focus visible on pale and dark buttons alike.
        for (int layer = 0; layer < 2; ++layer) {
            UiItem ring;
            ring.kind = UiItemKind::shape;
            ring.color = shownColor(layer == 0 ? ringShadowColor : ringColor, glm::vec4(1.f), 1.f);
            ring.sprite.shape = SpriteShape::roundedRect;
            ring.sprite.cornerRadius = 24.f;
            ring.sprite.thickness = layer == 0 ? ringThickness + 6.f : ringThickness;
            const float grow = layer == 0 ? 3.f : 0.f;
            const Rect r{around.min - glm::vec2(grow), around.size + glm::vec2(2.f * grow)};
            if (placeUiItem(ring, node, r)) list.ui.push_back(ring);
        }
        return;
    }
}

void UiFocus::clear() {
    state().focused.reset();
    state().scratch.clear();
}

} // namespace platform
