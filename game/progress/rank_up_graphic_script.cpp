#include "game/progress/rank_up_graphic_script.hpp"

#include "platform/audio/audioSource.hpp"

namespace game {

void rank_up_graphic_script::Play_SignalSFX() {
    auto* source = getComponent<AudioSource>();
    if (source) source->play();
}

void rank_up_graphic_script::Disable_GraphicSignal() {
    gameObject().setActive(false);
}

} // namespace game
