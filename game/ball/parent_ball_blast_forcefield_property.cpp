/*
 * Runs the blast from hidden child to removal: awake() switches the child field off, start()
 * launches growField(), and that in turn launches destroyAfterDelay(). The two routines then run
 * side by side and share only the object they act on.
 */
#include "game/ball/parent_ball_blast_forcefield_property.hpp"

#include "game/flow/returnToInitChecker.hpp"
#include "game/world/effectSound.hpp"

namespace game {

void parent_ball_blast_forcefield_property::awake() {
    ReturnToInitChecker = getComponent<returnToInitChecker>();
    if (GameObject* field = child_forcefield.get()) field->setActive(false);
}

void parent_ball_blast_forcefield_property::start() {
    startRoutine(growField());
}

Routine parent_ball_blast_forcefield_property::growField() {
    sfx_Mgr = findSceneSfxManager();
    if (effectSoundAllowed(sfx_Mgr))
        if (AudioSource* source = getComponent<AudioSource>()) source->play();
    // Started before the child is checked, so the object is still removed when no child field is
    // set.
    startRoutine(destroyAfterDelay());
    GameObject* field = child_forcefield.get();
    if (!field) co_return;
    Ref<Transform> forcefieldTransform(field->transform());
    // Read before the scale is zeroed, because this is the size the loop grows back to.
    const glm::vec3 forcefieldStartingScale = forcefieldTransform->localScale();
    forcefieldTransform->setLocalScale(glm::vec3(0.f));
    field->setActive(true);
    while (Transform* t = forcefieldTransform.get()) {
        if (approximately(t->localScale(), forcefieldStartingScale)) break;
        t->setLocalScale(
            moveTowards(t->localScale(), forcefieldStartingScale, forcefieldScaleSpeed * Time::deltaTime()));
        co_await nextFrame();
    }
}

Routine parent_ball_blast_forcefield_property::destroyAfterDelay() {
    co_await waitForSeconds(destroyDelay);
    if (returnToInitChecker* mover = ReturnToInitChecker.get()) mover->unlinkFromGameManager();
    destroy(gameObject());
}

} // namespace game
