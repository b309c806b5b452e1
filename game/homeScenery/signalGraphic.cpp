/*
 * Plays the signal's sound when a gate is set and allows it, and switches the graphic's object
 * off; a missing gate means silence.
 */
#include "game/homeScenery/signalGraphic.hpp"

#include "game/audio/soundEffectGate.hpp"
#include "platform/audio/audioSource.hpp"

namespace game {

void SignalGraphic::playSignalSound() {
    const SoundEffectGate* gate = soundEffects.get();
    if (!gate || !gate->soundIsAllowed) return;
    if (auto* source = getComponent<AudioSource>()) source->play();
}

void SignalGraphic::disableGraphicSignal() {
    gameObject().setActive(false);
}

} // namespace game
