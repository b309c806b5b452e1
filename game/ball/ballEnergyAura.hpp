#pragma once
// The energy aura around the ball in power-up mode: a first glow from the pickup, a stronger one
// and a trail from the powered landing through the flight, a closing burst when the power runs
// out. Its looping hum follows the
// game's pause and fades as the powered flight nears its end; with sound effects off it stays
// silent throughout.
//
// An aura is made once and worn again: when its power ends and the closing burst has been seen,
// it is put away (hidden, off the ball) until the next power-up shows it again as it was built,
// so picking up a power-up in a flight builds nothing.

#include "game/prelude.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/render/particleSystem.hpp"

namespace game {

class SoundEffectGate;

class BallEnergyAura : public Component {
  public:
    static constexpr float minimumReductionRate = 0.05f; // volume per second; slower never ends
    static constexpr float removeAfterSeconds = 1.f;

    Ref<ParticleSystem> energyAura1;
    Ref<ParticleSystem> energyAura2;
    Ref<ParticleSystem> energyAura3;
    Ref<ParticleSystem> flightTrail;        // left behind in the world through the powered flight
    float audioReductionRateOverTime = 1.f; // volume per second
    Ref<SoundEffectGate> soundEffects;
    Ref<AudioSource> audioSource;
    bool audioPaused = false;

    void awake() override;
    void update() override;

    // The aura for a new power-up on `wearer`: `kept`, when it has been put away, shown again as
    // it was built; otherwise a new one made from `effect`, which `kept` then names. An aura that
    // `kept` no longer names goes for good once its closing burst is over.
    static BallEnergyAura* wearNew(const ObjectTemplate& effect, Transform& wearer,
                                   Ref<BallEnergyAura>& kept);

    void enteringPoweredUpMode();
    void inPoweredUpMode();
    void leavingPoweredUpMode();
    // The closing burst; `removeAfterSeconds` later the aura is put away (or destroyed, when a
    // newer aura has taken its place in the meantime).
    void doneWithPowerup();

  private:
    bool soundIsAllowed() const;
    void startHum();
    void finishClosingIfDue();
    void showAgainOn(Transform& wearer);
    Routine slowlyReduceSound();

    float builtVolume_ = 1.f;
    bool closing_ = false;
    double closingEndsAt_ = 0.0; // game time
    bool keepForReuse_ = true;
    bool putAway_ = false;

    HOPLINE_FIELDS(energyAura1, energyAura2, energyAura3, flightTrail, audioReductionRateOverTime,
                   soundEffects, audioSource, audioPaused, builtVolume_, closing_, closingEndsAt_,
                   keepForReuse_, putAway_)
};

} // namespace game
