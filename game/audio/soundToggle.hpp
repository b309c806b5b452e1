#pragma once
// The settings window's sound toggle: one setting, "Sound_Status", for music and effects alike.
// Turning it off stops the music at once and closes the effect gate; turning it on starts the
// music again from its beginning and opens the gate.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/ui/image.hpp"

namespace game {

class MusicManager;
class SoundEffectGate;

class SoundToggle : public Component {
  public:
    int soundStatus = 0;
    Ref<Image> toggleImageObject;
    Sprite toggleOn;
    Sprite toggleOff;
    static inline bool soundOn = false;
    Ref<MusicManager> musicManager;
    Ref<SoundEffectGate> soundEffects;

    void awake() override;
    void toggleSoundStatus();

  private:
    void updateToggle();
};

} // namespace game
