/*
 * Counts the fingers holding the control and turns an eligible release into a click. A press
 * counts only while the button is interactable, and a release clicks only if a press was counted.
 * After layout the matching tint goes onto the graphic with the current layout stamp, which
 * Graphic::tint() checks.
 */
#include "platform/ui/button.hpp"

#include "platform/ui/uiLayout.hpp"

namespace platform {

bool Button::isInteractable() const {
    const UiNode* node = layoutNode();
    return interactable && isActiveAndEnabled() && node && node->interactable;
}

void Button::onPointerDown(const PointerEvent& event) {
    (void)event;
    if (isInteractable()) ++pressCount_;
}

void Button::onPointerUp(const PointerEvent& event) {
    const bool wasPressed = pressCount_ > 0;
    if (wasPressed) --pressCount_;
    if (wasPressed && event.eligibleForClick && isInteractable()) onClick.invoke();
}

void Button::onDisable() {
    // The pointer dispatcher skips disabled components, so the release would not arrive to lower
    // the count.
    pressCount_ = 0;
}

Graphic* Button::graphic() const {
    if (Graphic* target = targetGraphic.get()) return target;
    const UiNode* node = layoutNode();
    for (UiBehaviour* b = node ? node->behaviours : nullptr; b; b = b->nextOnSameObject())
        if (b->isGraphic()) return static_cast<Graphic*>(b);
    return nullptr;
}

void Button::afterLayout() {
    Graphic* g = graphic();
    if (!g) return;
    g->tint_ = !isInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor;
    g->tintStamp_ = UiLayout::stamp();
}

} // namespace platform
