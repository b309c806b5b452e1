#pragma once
// The playing state of one audio source, kept in the engine so game logic behaves the same with
// or without a sound card: the main voice (clip, volume, loop, position in real time, pause) and
// the one-shot voices mixed over it. The AudioSource component wraps one of these; the audio
// module advances it and hands its voices to the device.

#include "platform/audio/audioClip.hpp"
#include "platform/audio/audioClipFuture.hpp"
#include "platform/audio/audioDevice.hpp"

#include <cstdint>
#include <vector>

namespace platform {

class AudioPlayback {
  public:
    AudioPlayback();

    // Fade-in of a clip that arrives after it was asked to play.
    static constexpr double lateStartFadeSeconds = 0.5;

    void setClip(AudioClipPtr clip); // a different clip stops the main voice
    // A clip still being made: until it arrives the source plays silence (a play() meanwhile
    // counts as playing), then it starts from its beginning, faded in.
    void setClip(AudioClipFuture clip);
    // Waits for a clip still being made.
    const AudioClipPtr& clip() const;
    bool clipPending() const { return pending_.valid(); }
    void setVolume(float volume); // kept in 0..1
    float volume() const { return volume_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }

    // Starts the clip from its beginning (also when it was paused or already playing).
    void play();
    // Holds the main voice and the one-shots where they are; unPause carries on from there.
    // One-shots started while paused wait for the unPause.
    void pause();
    void unPause();
    // Silences the main voice and every one-shot; the position returns to 0.
    void stop();
    // Mixes `clip` once over the main voice at volume × volumeScale; it ends on its own.
    void playOneShot(AudioClipPtr clip, float volumeScale = 1.f);

    // True while the main voice plays (not when paused or stopped).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Seconds into the clip; setting it moves the playing voice there.
    double time() const { return position_; }
    void setTime(double seconds);
    size_t oneShotCount() const { return oneShots_.size(); }

    // Moves every unpaused voice on by `realDelta` seconds; a non-looping voice that reaches the
    // end of its clip stops (the main voice) or goes away (a one-shot).
    void advance(double realDelta);
    // The voices the device should be playing now, main voice first.
    void appendVoices(std::vector<AudioVoice>& out) const;

  private:
    struct OneShot {
        uint64_t id;
        AudioClipPtr clip;
        float volumeScale;
        double position;
    };

    // Takes the pending clip once it is there (or, with `wait`, as soon as it is); true when it
    // was taken just now.
    bool adoptPendingClip(bool wait) const;

    mutable AudioClipPtr clip_;
    mutable AudioClipFuture pending_;
    double fadeIn_ = 0.0; // seconds of the late start's fade still to go
    float volume_ = 1.f;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0.0;
    uint32_t playSerial_ = 0;
    uint64_t id_;
    std::vector<OneShot> oneShots_;
};

} // namespace platform
