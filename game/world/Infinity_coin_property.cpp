/*
 * Runs a coin from pickup to hiding and back. The player entering the trigger hides the body and
 * glow, shows the burst, counts the coin and starts a delay, after which update hides the whole
 * object. Enabling the object undoes the pickup's changes, so the same coin can be shown again.
 */
#include "game/world/Infinity_coin_property.hpp"

#include "game/progress/game_collectablesCounter.hpp"
#include "game/world/effectSound.hpp"
#include "platform/physics/collider.hpp"

namespace game {

void Infinity_coin_property::awake() {
    sfxPlayer = getComponent<AudioSource>();
    // Taken before update spins the body, so each enabling starts from the built angle.
    if (const GameObject* body = innerCoinObj.get()) bodyBuiltRotation_ = body->transform().localRotation();
    GameObject* manager = GameObject::find("Game Manager");
    GCC = manager ? manager->getComponent<game_collectablesCounter>() : nullptr;
    if (!GCC) Log::warning("Infinity_coin_property: no iCoin counter in the scene, this coin counts nothing");
}

void Infinity_coin_property::onEnable() {
    if (Collider* own = getComponent<Collider>()) own->setEnabled(true);
    if (GameObject* body = innerCoinObj.get()) {
        body->setActive(true);
        body->transform().setLocalRotation(bodyBuiltRotation_);
    }
    if (GameObject* glow = InnerGlow.get()) glow->setActive(true);
    if (GameObject* burst = iCoinParticle.get()) burst->setActive(false);
    if (AudioSource* source = sfxPlayer.get()) source->stop();
    // A delay still pending from an earlier pickup could otherwise hide the coin just shown.
    hideDelay_.cancel();
}

void Infinity_coin_property::update() {
    if (GameObject* body = innerCoinObj.get())
        body->transform().rotate(glm::vec3(0.f, 1.f, 0.f), spinDegreesPerSecond * Time::deltaTime());
    // This update does the hiding, so the coin object has to stay active through the delay.
    if (hideDelay_.fallsDue()) gameObject().setActive(false);
}

void Infinity_coin_property::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) collect();
}

void Infinity_coin_property::collect() {
    if (Collider* own = getComponent<Collider>()) own->setEnabled(false); // collected once
    if (GameObject* body = innerCoinObj.get()) body->setActive(false);
    if (GameObject* glow = InnerGlow.get()) glow->setActive(false);
    if (GameObject* burst = iCoinParticle.get()) burst->setActive(true);
    if (game_collectablesCounter* counter = GCC.get()) counter->addICoin();
    if (storedSoundIsOn())
        if (AudioSource* source = sfxPlayer.get()) source->play();
    hideDelay_.start(hideAfterSeconds);
}

} // namespace game
