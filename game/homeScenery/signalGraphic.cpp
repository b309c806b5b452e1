#include "game/homeScenery/signalGraphic.hpp"

#include "game/audio/soundEffectGate.hpp"
#include "platform/audio/audioSource.hpp"

namespace game {

void SignalGraphic::Play_SignalSFX() {
    const SoundEffectGate* gate = sfx_mgr.get();
    if (!gate || !gate->soundIsAllowed) return;
    if (auto* source = getComponent<AudioSource>()) source->play();
}

void SignalGraphic::Disable_GraphicSignal() {
    gameObject().setActive(false);
}

} // namespace game
