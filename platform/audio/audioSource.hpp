#pragma once
// A sound player on an object. Its state lives here, not in the device, so game logic sees the
// same playback with or without a sound card: the position follows real time (it keeps running
// while the game's time scale is 0), a non-looping clip stops itself at its end, and one-shots mix
// over the main clip. With `playOnAwake` the clip starts whenever the object becomes active;
// deactivating the object or disabling the source stops it.

#include "platform/audio/audioPlayback.hpp"
#include "platform/core/component.hpp"
#include "platform/core/tracked.hpp"

namespace platform {

class AudioSource : public Component, public Tracked<AudioSource> {
  public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr clip, float volume = 1.f, bool loop = false, bool playOnAwake = false);
    // A clip that may still be being made: the source is silent until it arrives.
    explicit AudioSource(AudioClipFuture clip, float volume = 1.f, bool loop = false,
                         bool playOnAwake = false);

    // Off unless asked for, so a scene cannot make a sound behind the sound setting's back.
    bool playOnAwake = false;

    const AudioClipPtr& clip() const { return playback_.clip(); }
    // A different clip stops what is playing.
    void setClip(AudioClipPtr clip) { playback_.setClip(std::move(clip)); }
    void setClip(AudioClipFuture clip) { playback_.setClip(std::move(clip)); }
    float volume() const { return playback_.volume(); }
    // Kept in 0..1.
    void setVolume(float volume) { playback_.setVolume(volume); }
    bool loop() const { return playback_.loop(); }
    void setLoop(bool loop) { playback_.setLoop(loop); }

    // From the beginning of the clip. Ignored while the source is disabled or its object inactive.
    void play();
    void pause() { playback_.pause(); }
    void unPause() { playback_.unPause(); }
    void stop() { playback_.stop(); }
    void playOneShot(AudioClipPtr clip, float volumeScale = 1.f);
    bool isPlaying() const { return playback_.isPlaying(); }
    // Seconds into the clip.
    float time() const { return static_cast<float>(playback_.time()); }
    void setTime(float seconds) { playback_.setTime(seconds); }

    const AudioPlayback& playback() const { return playback_; }
    AudioPlayback& playback() { return playback_; }

    void onEnable() override;
    void onDisable() override;

  private:
    AudioPlayback playback_;
};

} // namespace platform
