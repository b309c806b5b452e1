#pragma once
// A sound device that is opened once the game is on screen: opening one (and loading the sound
// libraries) costs about as much CPU as the rest of a start, and no sound plays before the first
// frame anyway. Until the device is there the voices go nowhere; as the engine keeps every
// source's state, the device then starts each live voice where it is by then.

#include "platform/audio/audioDevice.hpp"

#include <functional>
#include <future>
#include <memory>

namespace platform {

class DeferredAudioDevice final : public AudioDevice {
  public:
    using Opener = std::function<std::unique_ptr<AudioDevice>()>;

    DeferredAudioDevice() = default;
    ~DeferredAudioDevice() override; // waits for an opening still under way
    DeferredAudioDevice(const DeferredAudioDevice&) = delete;
    DeferredAudioDevice& operator=(const DeferredAudioDevice&) = delete;

    // Opens the device on a worker thread (once; later calls are ignored). A null result
    // leaves the output silent.
    void openInBackground(Opener opener);

    // Hands the voices to the device once it is open (taking it over the first time it is found
    // ready); before that they are dropped.
    void update(std::span<const AudioVoice> voices) override;
    // Null only once the opening is over and it gave none (or the null device).
    bool isNull() const override;

    // The opened device, or null while it is not (yet) there.
    AudioDevice* device() const { return device_.get(); }

  private:
    void adoptOpened(bool wait);

    std::future<std::unique_ptr<AudioDevice>> opening_;
    std::unique_ptr<AudioDevice> device_;
    bool started_ = false;
    bool settled_ = false; // the opening is over
};

} // namespace platform
