#pragma once
// The scene's sound-effect gate and its three button clicks. Every effect of the scene asks
// soundIsAllowed before it plays; it follows the sound setting from the scene's creation on,
// and the settings toggle keeps it in step.

#include "game/prelude.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class SoundEffectGate : public Component {
  public:
    Ref<AudioSource> audioplayer;
    AudioClipPtr buttonClick1;
    AudioClipPtr buttonClick2;
    AudioClipPtr buttonClick3;
    // Read at creation, so the other objects' starts can already ask it.
    bool soundIsAllowed = false;

    void awake() override;

    void turnOffSoundEffects() { soundIsAllowed = false; }
    void turnOnSoundEffects() { soundIsAllowed = true; }
    void playButtonClick1() { playClick(buttonClick1); }
    void playButtonClick2() { playClick(buttonClick2); }
    void playButtonClick3() { playClick(buttonClick3); }

  private:
    void playClick(const AudioClipPtr& clip);

    HOPLINE_FIELDS(audioplayer, buttonClick1, buttonClick2, buttonClick3, soundIsAllowed)
};

} // namespace game
