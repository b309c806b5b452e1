/*
 * Polls the global pause flag to hold and resume the hum, while the glow's stages are driven by
 * calls from outside. Nothing here checks the order of those calls, but the last stage schedules
 * the object's destruction, so it has to come after the others.
 */
#include "game/ball/ballEnergyAuraProperty.hpp"

#include "game/flow/gameManager_GameSide.hpp"
#include "game/world/effectSound.hpp"

#include <algorithm>

namespace game {
namespace {

void play(const Ref<ParticleSystem>& effect) {
    if (ParticleSystem* p = effect.get()) p->play();
}

void stop(const Ref<ParticleSystem>& effect) {
    if (ParticleSystem* p = effect.get()) p->stop();
}

} // namespace

void ballEnergyAuraProperty::awake() {
    // A rate of zero or less would keep the fade loop running for good; at the floor of 0.05 a
    // volume of 1 takes 20 seconds to fade.
    audioReductionRateOverTime = std::max(audioReductionRateOverTime, minimumReductionRate);
    audioSource = getComponent<AudioSource>();
    soundEffectsManager = findSceneSfxManager();
    // The permission check reads soundEffectsManager, so the look-up has to come first.
    if (soundIsAllowed())
        if (AudioSource* source = audioSource.get()) source->play();
}

bool ballEnergyAuraProperty::soundIsAllowed() const {
    return effectSoundAllowed(soundEffectsManager);
}

void ballEnergyAuraProperty::update() {
    AudioSource* source = audioSource.get();
    if (!audioPaused && gameManager_GameSide::gameIsPaused) {
        // Set even when sound is off, so each change of the pause flag is handled once and not on
        // every frame.
        audioPaused = true;
        if (soundIsAllowed() && source) source->pause();
    } else if (audioPaused && !gameManager_GameSide::gameIsPaused) {
        if (soundIsAllowed() && source) source->unPause();
        audioPaused = false;
    }
}

void ballEnergyAuraProperty::EnteringPoweredUpMode() {
    play(EnergyAura1);
}

void ballEnergyAuraProperty::InPoweredUpMode() {
    play(EnergyAura2);
}

void ballEnergyAuraProperty::LeavingPoweredUpMode() {
    if (soundIsAllowed()) startRoutine(slowlyReduceSound());
}

void ballEnergyAuraProperty::doneWithPowerup() {
    stop(EnergyAura1);
    stop(EnergyAura2);
    play(EnergyAura3);
    // Long enough for the closing burst to be seen around the landed ball.
    destroy(gameObject(), removeAfterSeconds);
}

Routine ballEnergyAuraProperty::slowlyReduceSound() {
    AudioSource* source = audioSource.get();
    if (!source) co_return;
    // The fade starts from the current volume: from 1 at the default rate of 1 it lasts about a
    // second.
    float audioVolume = source->volume();
    while (audioVolume > 0.f) {
        audioVolume -= Time::deltaTime() * audioReductionRateOverTime;
        // Looked up again on each pass because the source may have gone while the routine waited
        // for the next frame.
        if (AudioSource* s = audioSource.get()) s->setVolume(audioVolume);
        co_await nextFrame();
    }
}

} // namespace game
