/*
 * Plays clicks through the AudioSource on its own object while soundIsAllowed is true. The flag
 * starts from the stored setting, and Sound_and_music_handler changes it when toggled.
 */
#include "game/audio_lang/Sfx_Manager.hpp"

#include "game/flow/savedState.hpp"
#include "platform/store/store.hpp"

namespace game {

void Sfx_Manager::awake() {
    if (AudioSource* source = getComponent<AudioSource>())
        audioplayer = Ref<AudioSource>(*source);
    else
        Log::warning("Sfx_Manager has no audio source on " + name());
    soundIsAllowed = Store::active().getInt(keys::Sound_Status) == 1;
}

void Sfx_Manager::playClick(const AudioClipPtr& clip) {
    if (!soundIsAllowed) return;
    AudioSource* source = audioplayer.get();
    if (!source) return;
    source->setClip(clip);
    source->play();
}

} // namespace game
