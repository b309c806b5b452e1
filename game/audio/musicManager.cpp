/*
 * Drives one audio source whose clip and volume follow the game. awake() stores the source and the
 * volume it was built with; the volume changes scale that stored value, so it has to run first.
 * Playback starts only through a check of the sound setting, and fades are routines that step the
 * volume once a frame.
 */
#include "game/audio/musicManager.hpp"

#include "game/saves/savedState.hpp"
#include "platform/store/store.hpp"

namespace game {
namespace {

bool soundSettingIsOn() {
    return savedState().soundOn();
}

} // namespace

void MusicManager::awake() {
    AudioSource* source = getComponent<AudioSource>();
    if (!source) {
        Log::warning("MusicManager has no audio source on " + name());
        return;
    }
    soundPlayer = Ref<AudioSource>(*source);
    startingVolume = source->volume();
}

void MusicManager::start() {
    startSoundtrack();
}

void MusicManager::playIfSoundIsOn() {
    if (AudioSource* source = soundPlayer.get(); source && soundSettingIsOn()) source->play();
}

void MusicManager::startSoundtrack() {
    playIfSoundIsOn();
}

void MusicManager::stopSoundtrack() {
    if (AudioSource* source = soundPlayer.get()) source->stop();
}

void MusicManager::changeVolume(float volumeShare) {
    // Shares do not compound: with a starting volume of 0.5, a share of 0.4 sets 0.2 whatever the
    // volume was before.
    if (AudioSource* source = soundPlayer.get()) source->setVolume(startingVolume * volumeShare);
}

void MusicManager::fadeOutMusic() {
    transitionSpeed = fadeSpeed;
    startRoutine(fadeMusic(0.f));
}

void MusicManager::fadeToShare(float share) {
    transitionSpeed = fadeSpeed;
    startRoutine(fadeMusic(startingVolume * share));
}

void MusicManager::fadeInMusic() {
    transitionSpeed = fadeSpeed;
    startRoutine(fadeMusic(startingVolume));
}

Routine MusicManager::fadeMusic(float targetVolume) {
    // The source keeps volumes in 0..1; a target outside could never be reached.
    targetVolume = clamp01(targetVolume);
    // A later fade takes over from this one.
    const int serial = ++fadeSerial_;
    // The source is looked up again after each wait, so the fade ends if there is none any more.
    while (AudioSource* source = soundPlayer.get()) {
        if (serial != fadeSerial_) break;
        if (source->volume() == targetVolume) break;
        // Scaled by frame time: at a speed of 2, a frame of 0.02 s moves the volume by 0.04.
        source->setVolume(moveTowards(source->volume(), targetVolume, transitionSpeed * Time::deltaTime()));
        co_await nextFrame();
    }
}

void MusicManager::playGamePlaySoundtrack() {
    if (AudioSource* source = soundPlayer.get()) source->setClip(gameplaySoundtrack);
    changeVolume(1.f);
    playIfSoundIsOn();
}

void MusicManager::playGameEndSoundtrack(bool fullVolume) {
    // A valid future is kept, so later calls reuse it instead of asking again.
    if (!gameEndSoundtrack.valid() && requestGameEndSoundtrack)
        gameEndSoundtrack = requestGameEndSoundtrack();
    if (AudioSource* source = soundPlayer.get()) source->setClip(gameEndSoundtrack);
    changeVolume(fullVolume ? 1.f : quietGameEndVolume);
    playIfSoundIsOn();
}

} // namespace game
