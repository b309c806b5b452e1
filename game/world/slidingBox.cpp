/*
 * Moves a box to local x = 0 frame by frame and sounds on arrival, with shookCamera as the
 * once-only latch.
 */
#include "game/world/slidingBox.hpp"

#include "game/ball/ballCamera.hpp"
#include "game/world/effectSound.hpp"

namespace game {

void SlidingBox::awake() {
    soundEffects = findSceneSoundEffects();
    runCamera = Engine::current().findObjectOfType<BallCamera>();
    audioplayer = getComponent<AudioSource>();
    // Taken when first shown, after the root moved it to its waiting side.
    const glm::vec3 local = transform().localPosition();
    slideDestination = {0.f, local.y, local.z};
}

void SlidingBox::update() {
    transform().setLocalPosition(
        moveTowards(transform().localPosition(), slideDestination, movementSpeed * Time::deltaTime()));
    if (!approximately(transform().localPosition(), slideDestination) || shookCamera) return;
    // Latched before the sound check, so an arrival while muted is not sounded later.
    shookCamera = true;
    if (effectSoundAllowed(soundEffects))
        if (AudioSource* source = audioplayer.get()) source->play();
}

// Position is left alone: a box still at its destination would count as arrived on the next
// update.
void SlidingBox::rearm() {
    shookCamera = false;
    if (AudioSource* source = audioplayer.get()) source->stop();
}

} // namespace game
