/*
 * Gives the signal its sound and its end: without a sound gate it stays silent, and hiding it
 * deactivates the whole object.
 */
#include "game/progress/rank_up_graphic_script.hpp"

#include "game/audio_lang/Sfx_Manager.hpp"
#include "platform/audio/audioSource.hpp"

namespace game {

void rank_up_graphic_script::Play_SignalSFX() {
    const Sfx_Manager* gate = sfx_mgr.get();
    if (!gate || !gate->soundIsAllowed) return;
    if (auto* source = getComponent<AudioSource>()) source->play();
}

void rank_up_graphic_script::Disable_GraphicSignal() {
    gameObject().setActive(false);
}

} // namespace game
