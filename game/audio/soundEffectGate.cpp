/*
 * Takes the audio source and the saved sound setting once, in awake(), and then plays clicks only
 * while the flag allows it.
 */
#include "game/audio/soundEffectGate.hpp"

#include "game/saves/savedState.hpp"
#include "platform/store/store.hpp"

namespace game {

void SoundEffectGate::awake() {
    if (AudioSource* source = getComponent<AudioSource>())
        audioplayer = Ref<AudioSource>(*source);
    else
        Log::warning("SoundEffectGate has no audio source on " + name());
    soundIsAllowed = savedState().soundOn();
}

void SoundEffectGate::playClick(const AudioClipPtr& clip) {
    if (!soundIsAllowed) return;
    AudioSource* source = audioplayer.get();
    if (!source) return;
    // The three clicks share one source, so each replaces the clip before it.
    source->setClip(clip);
    source->play();
}

} // namespace game
