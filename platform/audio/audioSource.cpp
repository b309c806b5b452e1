/*
 * Ties an AudioPlayback to the component's life: starting sounds needs an active, enabled source,
 * and disabling it silences everything, one-shots included.
 */
#include "platform/audio/audioSource.hpp"

namespace platform {

// Wraps the made clip as a ready future, so both constructors share one setup path.
AudioSource::AudioSource(AudioClipPtr clip, float volume, bool loop, bool playOnAwake)
    : AudioSource(AudioClipFuture(std::move(clip)), volume, loop, playOnAwake) {}

AudioSource::AudioSource(AudioClipFuture clip, float volume, bool loop, bool playOnAwake)
    : playOnAwake(playOnAwake) {
    playback_.setClip(std::move(clip));
    playback_.setVolume(volume);
    playback_.setLoop(loop);
}

void AudioSource::play() {
    if (isActiveAndEnabled()) playback_.play();
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (isActiveAndEnabled()) playback_.playOneShot(std::move(clip), volumeScale);
}

void AudioSource::onEnable() {
    if (playOnAwake) playback_.play();
}

void AudioSource::onDisable() {
    playback_.stop();
}

} // namespace platform
