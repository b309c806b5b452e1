/*
 * Spins a power-up's inner body until the Player touches it, then plays out its collection as a
 * routine. The routine swaps body and glows for the burst, sounds if allowed, waits and hides the
 * object. The burst is hidden in awake so that it first shows on collection.
 */
#include "game/world/powerUpObjectProperty.hpp"

#include "game/world/effectSound.hpp"
#include "platform/physics/collider.hpp"

namespace game {

void powerUpObjectProperty::awake() {
    sfxPlayer = getComponent<AudioSource>();
    if (GameObject* burst = powerupParticles.get()) burst->setActive(false);
}

void powerUpObjectProperty::update() {
    if (GameObject* body = innerPowerupObj.get())
        body->transform().rotate(glm::vec3(0.f, 0.f, 1.f), spinDegreesPerSecond * Time::deltaTime());
}

void powerUpObjectProperty::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) startRoutine(collectThenHide());
}

Routine powerUpObjectProperty::collectThenHide() {
    if (Collider* own = getComponent<Collider>()) own->setEnabled(false); // collected once
    if (GameObject* body = innerPowerupObj.get()) body->setActive(false);
    for (const Ref<GameObject>& glow : InnerGlows)
        if (GameObject* g = glow.get()) g->setActive(false);
    if (GameObject* burst = powerupParticles.get()) burst->setActive(true);
    if (storedSoundIsOn())
        if (AudioSource* source = sfxPlayer.get()) source->play();
    // Only the routine is suspended here; the object stays active, so burst and sound can play.
    co_await waitForSeconds(hideAfterSeconds);
    gameObject().setActive(false);
}

} // namespace game
