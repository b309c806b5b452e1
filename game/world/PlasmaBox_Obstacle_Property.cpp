/*
 * Sounds when the player enters the trigger and stored sound is on; without an audio source,
 * fetched in awake, it stays silent.
 */
#include "game/world/PlasmaBox_Obstacle_Property.hpp"

#include "game/world/effectSound.hpp"
#include "platform/physics/collider.hpp"

namespace game {

void PlasmaBox_Obstacle_Property::awake() {
    sfxPlayer = getComponent<AudioSource>();
}

void PlasmaBox_Obstacle_Property::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player") || !storedSoundIsOn()) return;
    if (AudioSource* source = sfxPlayer.get()) source->play();
}

} // namespace game
