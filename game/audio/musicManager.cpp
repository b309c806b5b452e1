#include "game/audio/musicManager.hpp"

#include "game/saves/savedState.hpp"
#include "platform/store/store.hpp"

namespace game {
namespace {

bool soundSettingIsOn() {
    return Store::active().getInt(keys::Sound_Status) == 1;
}

} // namespace

void MusicManager::awake() {
    AudioSource* source = getComponent<AudioSource>();
    if (!source) {
        Log::warning("MusicManager has no audio source on " + name());
        return;
    }
    soundPlayer = Ref<AudioSource>(*source);
    starting_volume = source->volume();
}

void MusicManager::start() {
    Start_Soundtrack();
}

void MusicManager::playIfSoundIsOn() {
    if (AudioSource* source = soundPlayer.get(); source && soundSettingIsOn()) source->play();
}

void MusicManager::Start_Soundtrack() {
    playIfSoundIsOn();
}

void MusicManager::Stop_Soundtrack() {
    if (AudioSource* source = soundPlayer.get()) source->stop();
}

void MusicManager::ChangeVolume(float Volume_percent) {
    if (AudioSource* source = soundPlayer.get()) source->setVolume(starting_volume * Volume_percent);
}

void MusicManager::FadeOutMusic() {
    transitionSpeed = fadeSpeed;
    startRoutine(fadeMusic(0.f));
}

void MusicManager::FadeInMusic() {
    transitionSpeed = fadeSpeed;
    startRoutine(fadeMusic(starting_volume));
}

Routine MusicManager::fadeMusic(float targetVolume) {
    // The source keeps volumes in 0..1; a target outside could never be reached.
    targetVolume = clamp01(targetVolume);
    while (AudioSource* source = soundPlayer.get()) {
        if (source->volume() == targetVolume) break;
        source->setVolume(moveTowards(source->volume(), targetVolume, transitionSpeed * Time::deltaTime()));
        co_await nextFrame();
    }
}

void MusicManager::PlayGamePlaySoundtrack() {
    if (AudioSource* source = soundPlayer.get()) source->setClip(GameplaySountrack);
    ChangeVolume(1.f);
    playIfSoundIsOn();
}

void MusicManager::PlayGameEnd_Soundtrack(bool fullVolume) {
    if (AudioSource* source = soundPlayer.get()) source->setClip(GameEndSoundtrack);
    ChangeVolume(fullVolume ? 1.f : quietGameEndVolume);
    playIfSoundIsOn();
}

} // namespace game
