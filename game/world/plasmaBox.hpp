#pragma once
// A plasma box buzzes every time the ball touches it (when the stored sound setting is on). Its
// destroyer field, tagged "Super Destroyer field", is what ends the run.

#include "game/prelude.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class PlasmaBox : public Component {
  public:
    Ref<AudioSource> soundPlayer;

    void awake() override;
    void onTriggerEnter(Collider& other) override;

    HOPLINE_FIELDS(soundPlayer)
};

} // namespace game
