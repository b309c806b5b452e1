/*
 * Takes a power-up through waiting, collection and hiding, and makes it ready again at each
 * showing. The collider, body, glows and burst are switched one way in onEnable and the opposite
 * way in collect, so a part added to one belongs in the other. The hide delay links collect to
 * update, which deactivates the object.
 */
#include "game/world/powerUpPickup.hpp"

#include "game/world/effectSound.hpp"
#include "platform/physics/collider.hpp"

namespace game {

void PowerUpPickup::awake() {
    soundPlayer = getComponent<AudioSource>();
    // Read before any spin, so each showing starts from the built angle and not from where the
    // last one stopped.
    if (const GameObject* body = innerPowerUp.get()) bodyBuiltRotation_ = body->transform().localRotation();
}

void PowerUpPickup::onEnable() {
    if (Collider* own = getComponent<Collider>()) own->setEnabled(true);
    if (GameObject* body = innerPowerUp.get()) {
        body->setActive(true);
        body->transform().setLocalRotation(bodyBuiltRotation_);
    }
    for (const Ref<GameObject>& glow : innerGlows)
        if (GameObject* g = glow.get()) g->setActive(true);
    if (GameObject* burst = powerupParticles.get()) burst->setActive(false);
    if (AudioSource* source = soundPlayer.get()) source->stop();
    hideDelay_.cancel();
}

void PowerUpPickup::update() {
    if (GameObject* body = innerPowerUp.get())
        body->transform().rotate(glm::vec3(0.f, 0.f, 1.f), spinDegreesPerSecond * Time::deltaTime());
    if (hideDelay_.fallsDue()) gameObject().setActive(false);
}

void PowerUpPickup::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) collect();
}

void PowerUpPickup::collect() {
    // With the collider off, a second touch cannot restart the hide delay.
    if (Collider* own = getComponent<Collider>()) own->setEnabled(false); // collected once
    if (GameObject* body = innerPowerUp.get()) body->setActive(false);
    for (const Ref<GameObject>& glow : innerGlows)
        if (GameObject* g = glow.get()) g->setActive(false);
    if (GameObject* burst = powerupParticles.get()) burst->setActive(true);
    if (storedSoundIsOn())
        if (AudioSource* source = soundPlayer.get()) source->play();
    hideDelay_.start(hideAfterSeconds);
}

} // namespace game
