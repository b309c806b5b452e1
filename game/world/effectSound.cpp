#include "game/world/effectSound.hpp"

#include "game/audio_lang/Sfx_Manager.hpp"
#include "game/flow/savedState.hpp"
#include "platform/store/store.hpp"

namespace game {

Ref<Sfx_Manager> findSceneSfxManager() {
    return Ref<Sfx_Manager>(Engine::current().findObjectOfType<Sfx_Manager>());
}

bool effectSoundAllowed(const Ref<Sfx_Manager>& manager) {
    if (const Sfx_Manager* m = manager.get()) return m->soundIsAllowed;
    return storedSoundIsOn();
}

bool storedSoundIsOn() {
    return Store::active().getInt(keys::Sound_Status) == 1;
}

} // namespace game
