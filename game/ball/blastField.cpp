/*
 * Hides the field child at first, then grows it from nothing to its built scale while a separate
 * routine counts down to destroying the whole object. The countdown does not wait for the growth
 * to finish.
 */
#include "game/ball/blastField.hpp"

#include "game/run/worldResetMover.hpp"
#include "game/world/effectSound.hpp"

namespace game {

void BlastField::awake() {
    worldResetMover = getComponent<WorldResetMover>();
    if (GameObject* field = childBlastField.get()) field->setActive(false);
}

void BlastField::start() {
    startRoutine(growField());
}

Routine BlastField::growField() {
    soundEffects = findSceneSoundEffects();
    if (effectSoundAllowed(soundEffects))
        if (AudioSource* source = getComponent<AudioSource>()) source->play();
    // Started before the check for a field, so an object without one is still removed.
    startRoutine(destroyAfterDelay());
    GameObject* field = childBlastField.get();
    if (!field) co_return;
    Ref<Transform> forcefieldTransform(field->transform());
    // Read before the scale is zeroed, as it is the target of the growth.
    const glm::vec3 forcefieldStartingScale = forcefieldTransform->localScale();
    forcefieldTransform->setLocalScale(glm::vec3(0.f));
    field->setActive(true);
    // Fetched on every pass, so the loop ends if the field is destroyed while still growing.
    while (Transform* t = forcefieldTransform.get()) {
        if (approximately(t->localScale(), forcefieldStartingScale)) break;
        t->setLocalScale(
            moveTowards(t->localScale(), forcefieldStartingScale, forcefieldScaleSpeed * Time::deltaTime()));
        co_await nextFrame();
    }
}

Routine BlastField::destroyAfterDelay() {
    co_await waitForSeconds(destroyDelay);
    if (WorldResetMover* mover = worldResetMover.get()) mover->unlinkFromRunManager();
    destroy(gameObject());
}

} // namespace game
