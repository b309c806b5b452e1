/*
 * Runs a pickup from shown to collected to hidden. Showing it undoes whatever an earlier
 * collection left behind, and each frame then turns the body. A touch by the object tagged Player
 * goes to collect, which starts a delay that update watches before deactivating the whole object.
 */
#include "game/world/pickup.hpp"

#include "game/world/effectSound.hpp"
#include "platform/physics/collider.hpp"

namespace game {

void Pickup::awake() {
    soundPlayer = getComponent<AudioSource>();
    if (const GameObject* spinning = body.get()) bodyBuiltRotation_ = spinning->transform().localRotation();
}

void Pickup::onEnable() {
    if (Collider* own = getComponent<Collider>()) own->setEnabled(true);
    if (GameObject* spinning = body.get()) {
        spinning->setActive(true);
        spinning->transform().setLocalRotation(bodyBuiltRotation_);
    }
    if (GameObject* shell = glow.get()) shell->setActive(true);
    if (GameObject* particles = burst.get()) particles->setActive(false);
    if (AudioSource* source = soundPlayer.get()) source->stop();
    // A delay left from an earlier showing would otherwise hide the fresh pickup.
    hideDelay_.cancel();
}

void Pickup::update() {
    if (GameObject* spinning = body.get())
        spinning->transform().rotate(spinAxis_, spinDegreesPerSecond_ * Time::deltaTime());
    if (hideDelay_.fallsDue()) gameObject().setActive(false);
}

void Pickup::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) collect();
}

void Pickup::collect() {
    if (Collider* own = getComponent<Collider>()) own->setEnabled(false); // collected once
    if (GameObject* spinning = body.get()) spinning->setActive(false);
    if (GameObject* shell = glow.get()) shell->setActive(false);
    if (GameObject* particles = burst.get()) particles->setActive(true);
    onCollected();
    if (storedSoundIsOn())
        if (AudioSource* source = soundPlayer.get()) source->play();
    // The object stays active until then, because update must run to see the delay end and the
    // sound plays from this object.
    hideDelay_.start(hideAfterSeconds_);
}

} // namespace game
