#include "game/audio/soundToggle.hpp"

#include "game/audio/musicManager.hpp"
#include "game/audio/soundEffectGate.hpp"
#include "game/saves/savedState.hpp"
#include "platform/store/store.hpp"

namespace game {

void SoundToggle::awake() {
    sound_status = Store::active().getInt(keys::Sound_Status);
    updateToggle();
}

void SoundToggle::updateToggle() {
    soundON = sound_status == 1;
    if (Image* image = toggleImageObject.get()) image->sprite = soundON ? toggleOn : toggleOff;
}

void SoundToggle::Toggle_SoundStatus() {
    const bool turnOn = sound_status == 0;
    sound_status = turnOn ? 1 : 0;
    Store::active().setInt(keys::Sound_Status, sound_status);
    updateToggle();
    if (MusicManager* music = musicManager.get()) {
        if (turnOn)
            music->Start_Soundtrack();
        else
            music->Stop_Soundtrack();
    }
    if (SoundEffectGate* effects = sfxManager.get()) effects->soundIsAllowed = turnOn;
}

} // namespace game
