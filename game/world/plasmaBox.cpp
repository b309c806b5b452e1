/*
 * Plays the box's own audio source when the Player enters its trigger, asking for the sound
 * setting at each touch.
 */
#include "game/world/plasmaBox.hpp"

#include "game/world/effectSound.hpp"
#include "platform/physics/collider.hpp"

namespace game {

void PlasmaBox::awake() {
    soundPlayer = getComponent<AudioSource>();
}

void PlasmaBox::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player") || !storedSoundIsOn()) return;
    if (AudioSource* source = soundPlayer.get()) source->play();
}

} // namespace game
