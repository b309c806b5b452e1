#pragma once
// The opening and closing sounds of one window or dialog, played through the window's own
// source and only while the scene's sound-effect gate is open.

#include "game/prelude.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class SoundEffectGate;

class WindowSounds : public Component {
  public:
    Ref<AudioSource> audioplayer;
    AudioClipPtr openingSound;
    AudioClipPtr closingSound;
    Ref<SoundEffectGate> soundEffects;

    void playSoundEffectOnOpen() { play(openingSound); }
    void playSoundEffectOnClose() { play(closingSound); }

  private:
    void play(const AudioClipPtr& clip);

    HOPLINE_FIELDS(audioplayer, openingSound, closingSound, soundEffects)
};

} // namespace game
