/*
 * Loads the stored sound status on waking and draws the toggle from it. A press flips the status,
 * stores it, redraws, then passes the change to music and effects.
 */
#include "game/audio_lang/Sound_and_music_handler.hpp"

#include "game/audio_lang/MusicManager.hpp"
#include "game/audio_lang/Sfx_Manager.hpp"
#include "game/flow/savedState.hpp"
#include "platform/store/store.hpp"

namespace game {

void Sound_and_music_handler::awake() {
    sound_status = Store::active().getInt(keys::Sound_Status);
    updateToggle();
}

void Sound_and_music_handler::updateToggle() {
    soundON = sound_status == 1;
    if (Image* image = toggleImageObject.get()) image->sprite = soundON ? toggleOn : toggleOff;
}

void Sound_and_music_handler::Toggle_SoundStatus() {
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
    // Kept outside the music check, so the effects follow the setting in a scene that has no
    // MusicManager.
    if (Sfx_Manager* effects = sfxManager.get()) effects->soundIsAllowed = turnOn;
}

} // namespace game
