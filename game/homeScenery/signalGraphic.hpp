#pragma once
// On each of the home menu's signal graphics (rank up, high score passed): the graphic's own
// animation calls these at its chosen moments to play the signal's sound and to hide itself.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class SoundEffectGate;

class SignalGraphic : public Component {
  public:
    Ref<SoundEffectGate> soundEffects;

    void playSignalSound();
    void disableGraphicSignal();

    HOPLINE_FIELDS(soundEffects)
};

} // namespace game
