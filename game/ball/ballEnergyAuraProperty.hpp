#pragma once
// The energy aura around the ball in power-up mode: a first glow from the pickup, a stronger one
// from the powered landing, a closing burst when the power runs out. Its looping hum follows the
// game's pause and fades as the powered flight nears its end; with sound effects off it stays
// silent throughout.

#include "game/prelude.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"
#include "platform/render/particleSystem.hpp"

namespace game {

class Sfx_Manager;

class ballEnergyAuraProperty : public Component {
  public:
    static constexpr float minimumReductionRate = 0.05f; // volume per second; slower never ends
    static constexpr float removeAfterSeconds = 1.f;

    Ref<ParticleSystem> EnergyAura1;
    Ref<ParticleSystem> EnergyAura2;
    Ref<ParticleSystem> EnergyAura3;
    float audioReductionRateOverTime = 1.f; // volume per second
    Ref<Sfx_Manager> soundEffectsManager;
    Ref<AudioSource> audioSource;
    bool audioPaused = false;

    void awake() override;
    void update() override;

    void EnteringPoweredUpMode();
    void InPoweredUpMode();
    void LeavingPoweredUpMode();
    void doneWithPowerup();

  private:
    bool soundIsAllowed() const;
    Routine slowlyReduceSound();
};

} // namespace game
