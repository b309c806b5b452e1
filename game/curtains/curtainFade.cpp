/*
 * Holds the curtain in the middle only between lateUpdate, which saves the sweep's position, and
 * the next update, which restores it.
 */
#include "game/curtains/curtainFade.hpp"

#include "game/audio/playerComfort.hpp"

#include <algorithm>
#include <cmath>

namespace game {

void CurtainFade::awake() {
    CanvasGroup* group = getComponent<CanvasGroup>();
    if (!group) group = &gameObject().addComponent<CanvasGroup>();
    group_ = Ref<CanvasGroup>(*group);
    sweep_ = transform().anchoredPosition;
}

float CurtainFade::opacityAt(float x) const {
    // With uncoveredAt at 1080, an x of 540 or -540 gives 0.5. The lower bound of 1 prevents a
    // division by zero.
    return 1.f - std::clamp(std::abs(x) / std::max(uncoveredAt, 1.f), 0.f, 1.f);
}

void CurtainFade::update() {
    // A position written since the last frame (a transition begins) is the sweep's new place.
    const glm::vec2 here = transform().anchoredPosition;
    if (drawnInMiddle_ && here == glm::vec2(0.f)) transform().anchoredPosition = sweep_;
    drawnInMiddle_ = false;
}

void CurtainFade::lateUpdate() {
    sweep_ = transform().anchoredPosition;
    CanvasGroup* group = group_.get();
    if (!PlayerComfort::reducedMotion()) {
        // Undoes a partial fade if reduced motion is switched off mid-sweep.
        if (group) group->alpha = 1.f;
        return;
    }
    transform().anchoredPosition = glm::vec2(0.f);
    drawnInMiddle_ = true;
    if (group) group->alpha = opacityAt(sweep_.x);
}

} // namespace game
