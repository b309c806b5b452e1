#include "game/audio/windowSounds.hpp"

#include "game/audio/soundEffectGate.hpp"

namespace game {

void WindowSounds::play(const AudioClipPtr& clip) {
    const SoundEffectGate* gate = soundEffects.get();
    // No gate means no one can say the sound is allowed: stay silent rather than guess.
    if (!gate) {
        Log::warning("WindowSounds on " + name() + " has no SoundEffectGate");
        return;
    }
    if (!gate->soundIsAllowed) return;
    AudioSource* source = audioplayer.get();
    if (!source) return;
    source->setClip(clip);
    source->play();
}

} // namespace game
