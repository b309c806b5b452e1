/*
 * Holds the chosen index and tracks the one open list in a file-wide pointer, so opening a list
 * replaces whichever was open. Option rectangles are worked out on demand from the control's
 * laid-out rectangle, and optionAt() maps a screen point back into that space to test them. The
 * pointer dispatcher uses this to pick an option and then calls setValue().
 */
#include "platform/ui/dropdown.hpp"

#include "platform/ui/uiLayout.hpp"

#include <algorithm>

namespace platform {

namespace {
Dropdown* expanded = nullptr;
} // namespace

Dropdown::~Dropdown() {
    // The pointer is a raw one, so it must not outlive the control it names.
    if (expanded == this) expanded = nullptr;
}

Dropdown* Dropdown::expandedOne() {
    return expanded;
}

int Dropdown::clampIndex(int index) const {
    // std::clamp needs its low bound not above its high one, and an empty list would give it 0 and
    // -1.
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int index) {
    const int next = clampIndex(index);
    // Compared after clamping: with three options and 2 chosen, setValue(7) becomes 2 and raises
    // no event.
    const bool changed = next != value_;
    setValueWithoutNotify(next);
    if (changed) onValueChanged.invoke(value_);
}

void Dropdown::setValueWithoutNotify(int index) {
    value_ = clampIndex(index);
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    Text* caption = captionText.get();
    if (!caption) return;
    // Clamped again because options may have shrunk since value_ was set.
    caption->text = options.empty() ? std::string() : options[static_cast<size_t>(clampIndex(value_))];
}

void Dropdown::start() {
    refreshShownValue();
}

bool Dropdown::isInteractable() const {
    const UiNode* node = layoutNode();
    return interactable && isActiveAndEnabled() && node && node->interactable;
}

void Dropdown::show() {
    if (options.empty() || !isInteractable()) return;
    expanded = this;
}

void Dropdown::hide() {
    if (expanded == this) expanded = nullptr;
}

void Dropdown::onDisable() {
    hide();
}

void Dropdown::onPointerUp(const PointerEvent& event) {
    if (!event.eligibleForClick) return;
    if (isExpanded())
        hide();
    else
        show();
}

bool Dropdown::listGoesAbove() const {
    const UiNode* node = layoutNode();
    if (!node) return false;
    // Below unless the last option would leave the screen's bottom edge and there is room above.
    const float listHeight = itemHeight * static_cast<float>(options.size());
    const glm::vec2 lowest = node->toScreen.apply({node->rect.center().x, node->rect.min.y - listHeight});
    return lowest.y < 0.f;
}

Rect Dropdown::optionRect(int index) const {
    const UiNode* node = layoutNode();
    if (!node) return {};
    const Rect& own = node->rect;
    // With itemHeight 120, option 0 starts 120 below the control's lower edge, or right on its
    // upper edge when the list goes above; option 1 starts 240 below or 120 above. Option 0 is
    // nearest the control either way.
    const float step = itemHeight * static_cast<float>(index + 1);
    const float y = listGoesAbove() ? own.max().y + step - itemHeight : own.min.y - step;
    return Rect{{own.min.x, y}, {own.size.x, itemHeight}};
}

int Dropdown::optionAt(glm::vec2 screenPoint) const {
    const UiNode* node = layoutNode();
    if (!isExpanded() || !node || !node->invertible) return -1;
    const glm::vec2 local = node->fromScreen.apply(screenPoint);
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (optionRect(i).contains(local)) return i;
    return -1;
}

} // namespace platform
