#include "game/world/iCoinPickup.hpp"

#include "game/score/scoreCounter.hpp"
#include "game/world/effectSound.hpp"
#include "platform/physics/collider.hpp"

namespace game {

void ICoinPickup::awake() {
    soundPlayer = getComponent<AudioSource>();
    if (const GameObject* body = innerCoin.get()) bodyBuiltRotation_ = body->transform().localRotation();
    GameObject* manager = GameObject::find("Game Manager");
    scoreCounter = manager ? manager->getComponent<ScoreCounter>() : nullptr;
    if (!scoreCounter) Log::warning("ICoinPickup: no iCoin counter in the scene, this coin counts nothing");
}

void ICoinPickup::onEnable() {
    if (Collider* own = getComponent<Collider>()) own->setEnabled(true);
    if (GameObject* body = innerCoin.get()) {
        body->setActive(true);
        body->transform().setLocalRotation(bodyBuiltRotation_);
    }
    if (GameObject* glow = innerGlow.get()) glow->setActive(true);
    if (GameObject* burst = iCoinParticle.get()) burst->setActive(false);
    if (AudioSource* source = soundPlayer.get()) source->stop();
    hideDelay_.cancel();
}

void ICoinPickup::update() {
    if (GameObject* body = innerCoin.get())
        body->transform().rotate(glm::vec3(0.f, 1.f, 0.f), spinDegreesPerSecond * Time::deltaTime());
    if (hideDelay_.fallsDue()) gameObject().setActive(false);
}

void ICoinPickup::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) collect();
}

void ICoinPickup::collect() {
    if (Collider* own = getComponent<Collider>()) own->setEnabled(false); // collected once
    if (GameObject* body = innerCoin.get()) body->setActive(false);
    if (GameObject* glow = innerGlow.get()) glow->setActive(false);
    if (GameObject* burst = iCoinParticle.get()) burst->setActive(true);
    if (ScoreCounter* counter = scoreCounter.get()) counter->addICoin();
    if (storedSoundIsOn())
        if (AudioSource* source = soundPlayer.get()) source->play();
    hideDelay_.start(hideAfterSeconds);
}

} // namespace game
