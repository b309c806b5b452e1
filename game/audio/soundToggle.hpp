#pragma once
// The settings window's sound toggle: one setting, "Sound_Status", for music and effects alike.
// Turning it off stops the music at once and closes the effect gate; turning it on starts the
// music again from its beginning and opens the gate. Off, the button looks off as a whole: the
// speaker without its waves, struck through, on a muted face.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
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
    Ref<Image> toggleFace; // optional: coloured faceOn / faceOff
    glm::vec4 faceOn{1.f};
    glm::vec4 faceOff{1.f};
    Ref<GameObject> offMark; // optional: shown only while the sound is off
    static inline bool soundOn = false;
    Ref<MusicManager> musicManager;
    Ref<SoundEffectGate> soundEffects;

    void awake() override;
    void toggleSoundStatus();

  private:
    void updateToggle();

    HOPLINE_FIELDS(soundStatus, toggleImageObject, toggleOn, toggleOff, toggleFace, faceOn, faceOff, offMark,
                   musicManager, soundEffects)
};

} // namespace game
