/*
 * Decides whether a world effect may sound, from the scene's gate or else the stored setting.
 */
#include "game/world/effectSound.hpp"

#include "game/audio/soundEffectGate.hpp"
#include "game/saves/savedState.hpp"
#include "platform/store/store.hpp"

namespace game {

Ref<SoundEffectGate> findSceneSoundEffects() {
    return Ref<SoundEffectGate>(Engine::current().findObjectOfType<SoundEffectGate>());
}

bool effectSoundAllowed(const Ref<SoundEffectGate>& manager) {
    // The gate's answer wins outright; the stored setting counts only when the Ref is empty.
    if (const SoundEffectGate* m = manager.get()) return m->soundIsAllowed;
    return storedSoundIsOn();
}

bool storedSoundIsOn() {
    return savedState().soundOn();
}

} // namespace game
