#pragma once
// The permission a world effect asks before it makes a sound. The run scene's SoundEffectGate gives
// it when the scene has one; a scene built without one (a test bench, a tool scene) follows the
// stored sound setting, so no effect is ever louder than the player allowed.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class SoundEffectGate;

// The scene's SoundEffectGate; empty when the scene has none.
Ref<SoundEffectGate> findSceneSoundEffects();
bool effectSoundAllowed(const Ref<SoundEffectGate>& manager);
// The stored "Sound_Status" is 1 (the pickups and the plasma box ask the setting itself).
bool storedSoundIsOn();

} // namespace game
