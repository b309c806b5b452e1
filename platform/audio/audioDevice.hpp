#pragma once
// What a front end's sound output offers the engine. Sources keep their state in the engine
// (so game logic behaves the same with the null device); once per frame the engine hands the
// device the list of live voices and the device makes its output match.

#include "platform/audio/audioClip.hpp"

#include <cstdint>
#include <span>

namespace platform {

struct AudioVoice {
    uint64_t sourceId = 0; // stable for the source's life; a source missing from the list is gone
    const AudioClip* clip = nullptr;
    float volume = 1.f; // 0..1, already clamped
    bool loop = false;
    bool playing = false; // false = stopped
    bool paused = false;
    double position = 0.0;   // seconds into the clip, following real time
    uint32_t playSerial = 0; // bumps at every play(): the device restarts the voice from `position`
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void update(std::span<const AudioVoice> voices) = 0;
    virtual bool isNull() const { return false; }
};

class NullAudioDevice final : public AudioDevice {
  public:
    void update(std::span<const AudioVoice> voices) override { lastVoiceCount = voices.size(); }
    bool isNull() const override { return true; }
    size_t lastVoiceCount = 0;
};

} // namespace platform
