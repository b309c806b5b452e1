/*
 * Plays the ring's bump as a series of scale movements in update(), and lets rest() bring back the
 * values awake() saved.
 */
#include "game/world/innerRingBumper.hpp"

#include <algorithm>

namespace game {

void InnerRingBumper::awake() {
    speed = std::max(speed, minimumSpeed);
    initialScale = transform().localScale();
    targetScale = initialScale * sizeIncrease;
    // Saved after the clamp, so rest() never brings back a speed below the minimum.
    builtSpeed_ = speed;
    builtCount_ = count;
    awoken_ = true;
}

void InnerRingBumper::rest() {
    if (!awoken_) return; // never shown: still as built
    startBumpAnimation = false;
    speed = builtSpeed_;
    count = builtCount_;
    targetScale = initialScale * sizeIncrease;
    transform().setLocalScale(initialScale);
}

void InnerRingBumper::update() {
    if (!startBumpAnimation) return;
    transform().setLocalScale(moveTowards(transform().localScale(), targetScale, speed * Time::deltaTime()));
    if (!approximately(transform().localScale(), targetScale)) return;
    // From scale 1 with the defaults, the ring grows to 1.2 at speed 4, then returns to 1 at speed
    // 1 and stops.
    targetScale = initialScale;
    --count;
    if (count <= 0)
        startBumpAnimation = false;
    else
        speed *= 0.25f; // settling is gentler than the swell
}

} // namespace game
