/*
 * Each frame moves the scale towards a target and swaps targets on arrival; start must first
 * record the rest scale.
 */
#include "game/windows/buttonBeat.hpp"

namespace game {

void ButtonBeat::start() {
    objectTransform = Ref<Transform>(transform());
    initialScale = transform().localScale();
    targetScale = initialScale * scaleFactor;
}

void ButtonBeat::update() {
    Transform* rect = objectTransform.get();
    if (!rect) return;
    rect->setLocalScale(moveTowards(rect->localScale(), targetScale, scaleSpeed * Time::deltaTime()));
    if (!approximately(rect->localScale(), targetScale)) return;
    // Phase 1 is the way back to rest, phase 0 the way out to the scaled size.
    if (phase != 0) {
        targetScale = initialScale * scaleFactor;
        phase = 0;
    } else {
        targetScale = initialScale;
        phase = 1;
    }
}

} // namespace game
