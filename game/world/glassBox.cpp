#include "game/world/glassBox.hpp"

#include "game/world/effectSound.hpp"
#include "platform/physics/collider.hpp"

namespace game {

void GlassBox::awake() {
    soundEffects = findSceneSoundEffects();
    soundPlayer = getComponent<AudioSource>();
}

void GlassBox::onTriggerEnter(Collider& other) {
    if (!other.compareTag("Ball Blast Forcefield") && !other.gameObject().compareTag("Player")) return;
    // Off at once, so nothing (the ball after the blast, a second touch) meets it again.
    if (Collider* own = getComponent<Collider>()) own->setEnabled(false);
    if (GameObject* whole = smoothGlass.get()) whole->setActive(false);
    if (GameObject* broken = brokenGlass.get()) broken->setActive(true);
    if (effectSoundAllowed(soundEffects))
        if (AudioSource* source = soundPlayer.get()) source->play();
}

} // namespace game
