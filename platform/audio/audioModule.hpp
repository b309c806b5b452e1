#pragma once
// Joins sound to the frame: at the render step it hands the device the voices of every source
// (positions as of this frame), then moves each playing source on by the frame's real time and
// stops the non-looping ones that reached their clip's end. The voice list is reused, so a
// steady frame allocates nothing.

#include "platform/audio/audioDevice.hpp"
#include "platform/core/engineModule.hpp"

#include <vector>

namespace platform {

class AudioModule final : public EngineModule {
  public:
    explicit AudioModule(AudioDevice& device) : device_(device) {}

    void render() override;

    // The voices handed to the device at the last render step.
    const std::vector<AudioVoice>& lastVoices() const { return voices_; }
    AudioDevice& device() { return device_; }

  private:
    AudioDevice& device_;
    std::vector<AudioVoice> voices_;
};

} // namespace platform
