/*
 * Carries one press through the saved status, the button's look, the music and the effect gate;
 * awake() only loads the status and draws it.
 */
#include "game/audio/soundToggle.hpp"

#include "game/audio/musicManager.hpp"
#include "game/audio/soundEffectGate.hpp"
#include "game/saves/savedState.hpp"
#include "platform/store/store.hpp"

namespace game {

void SoundToggle::awake() {
    soundStatus = savedState().soundStatus();
    updateToggle();
}

void SoundToggle::updateToggle() {
    soundOn = soundStatus == 1;
    if (Image* image = toggleImageObject.get()) image->sprite = soundOn ? toggleOn : toggleOff;
    if (Image* face = toggleFace.get()) face->color = soundOn ? faceOn : faceOff;
    if (GameObject* mark = offMark.get()) mark->setActive(!soundOn);
}

void SoundToggle::toggleSoundStatus() {
    const bool turnOn = soundStatus == 0;
    soundStatus = turnOn ? 1 : 0;
    // Saved before the music is started: startSoundtrack() checks the saved setting itself, and
    // with the old value still stored it would stay silent.
    savedState().setSoundStatus(soundStatus);
    updateToggle();
    if (MusicManager* music = musicManager.get()) {
        if (turnOn)
            music->startSoundtrack();
        else
            music->stopSoundtrack();
    }
    if (SoundEffectGate* effects = soundEffects.get()) effects->soundIsAllowed = turnOn;
}

} // namespace game
