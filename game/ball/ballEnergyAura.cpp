#include "game/ball/ballEnergyAura.hpp"

#include "game/run/runControl.hpp"
#include "game/world/effectSound.hpp"

#include <algorithm>

namespace game {
namespace {

// Game time adds up float frame times; a second's worth of frames ends the closing in its 60th.
constexpr double timeSlack = 1e-6;

void play(const Ref<ParticleSystem>& effect) {
    if (ParticleSystem* p = effect.get()) p->play();
}

void stop(const Ref<ParticleSystem>& effect) {
    if (ParticleSystem* p = effect.get()) p->stop();
}

} // namespace

BallEnergyAura* BallEnergyAura::wearNew(const ObjectTemplate& effect, Transform& wearer,
                                        Ref<BallEnergyAura>& kept) {
    if (BallEnergyAura* earlier = kept.get()) {
        earlier->finishClosingIfDue();
        if (earlier->putAway_) {
            earlier->showAgainOn(wearer);
            return earlier;
        }
        // Still on show (its closing burst, or a power it still carries): it goes when done.
        earlier->keepForReuse_ = false;
    }
    kept.reset();
    if (!effect) return nullptr;
    kept = instantiate(effect, &wearer).getComponent<BallEnergyAura>();
    return kept.get();
}

void BallEnergyAura::awake() {
    audioReductionRateOverTime = std::max(audioReductionRateOverTime, minimumReductionRate);
    audioSource = getComponent<AudioSource>();
    soundEffects = findSceneSoundEffects();
    if (AudioSource* source = audioSource.get()) builtVolume_ = source->volume();
    startHum();
}

void BallEnergyAura::startHum() {
    if (soundIsAllowed())
        if (AudioSource* source = audioSource.get()) source->play();
}

void BallEnergyAura::showAgainOn(Transform& wearer) {
    putAway_ = false;
    closing_ = false;
    audioPaused = false;
    // Local values kept: it sits on the wearer exactly as a newly built one would.
    transform().setParent(&wearer, false);
    gameObject().setActive(true);
    if (AudioSource* source = audioSource.get()) source->setVolume(builtVolume_);
    startHum();
}

void BallEnergyAura::finishClosingIfDue() {
    if (!closing_ || Time::timeAsDouble() + timeSlack < closingEndsAt_) return;
    closing_ = false;
    if (!keepForReuse_) {
        destroy(gameObject());
        return;
    }
    // Hidden first (which stops its hum and clears its particles), then off the wearer, so a
    // look-up of what the wearer carries no longer finds it.
    gameObject().setActive(false);
    transform().setParent(nullptr, false);
    putAway_ = true;
}

bool BallEnergyAura::soundIsAllowed() const {
    return effectSoundAllowed(soundEffects);
}

void BallEnergyAura::update() {
    finishClosingIfDue();
    if (putAway_) return;
    AudioSource* source = audioSource.get();
    if (!audioPaused && RunControl::gameIsPaused) {
        audioPaused = true;
        if (soundIsAllowed() && source) source->pause();
    } else if (audioPaused && !RunControl::gameIsPaused) {
        if (soundIsAllowed() && source) source->unPause();
        audioPaused = false;
    }
}

void BallEnergyAura::enteringPoweredUpMode() {
    play(energyAura1);
}

void BallEnergyAura::inPoweredUpMode() {
    play(energyAura2);
    play(flightTrail);
}

void BallEnergyAura::leavingPoweredUpMode() {
    if (soundIsAllowed()) startRoutine(slowlyReduceSound());
}

void BallEnergyAura::doneWithPowerup() {
    stop(energyAura1);
    stop(energyAura2);
    stop(flightTrail);
    play(energyAura3);
    // Long enough for the closing burst to be seen around the landed ball.
    closing_ = true;
    closingEndsAt_ = Time::timeAsDouble() + removeAfterSeconds;
}

Routine BallEnergyAura::slowlyReduceSound() {
    AudioSource* source = audioSource.get();
    if (!source) co_return;
    float audioVolume = source->volume();
    while (audioVolume > 0.f) {
        audioVolume -= Time::deltaTime() * audioReductionRateOverTime;
        if (AudioSource* s = audioSource.get()) s->setVolume(audioVolume);
        co_await nextFrame();
    }
}

} // namespace game
