#pragma once
// The energy blast: a field that grows out of where the ball was, from nothing to its template
// size, shattering the glass boxes its trigger volume ("Ball Blast Forcefield") reaches, and
// removes itself `destroyDelay` seconds after it started, whether or not it finished growing.
// It moves back with the world while it lives.

#include "game/prelude.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class SoundEffectGate;
class WorldResetMover;

class BlastField : public Component {
  public:
    Ref<GameObject> childBlastField;
    float forcefieldScaleSpeed = 40.f; // scale units per second
    float destroyDelay = 1.f;          // seconds of game time
    Ref<SoundEffectGate> soundEffects;
    Ref<WorldResetMover> worldResetMover;

    void awake() override;
    void start() override;

  private:
    Routine growField();
    Routine destroyAfterDelay();

    HOPLINE_FIELDS(childBlastField, forcefieldScaleSpeed, destroyDelay, soundEffects, worldResetMover)
};

} // namespace game
