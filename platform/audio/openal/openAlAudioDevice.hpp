#pragma once
// Sound output through OpenAL (OpenAL Soft natively; in the browser, the calls it makes answered
// on Web Audio by platform/audio/web/openAlOnWebAudio.js). Each live voice gets an AL source;
// each clip is uploaded once into a buffer and shared by its voices.
// The engine keeps the sources' state, so this class only follows it: it starts a voice again
// when its play serial changes, pauses and resumes, and follows volume and looping.

#include "platform/audio/audioDevice.hpp"
#include "platform/core/recycledNodes.hpp"

#include <memory>
#include <unordered_map>

namespace platform {

class OpenAlAudioDevice final : public AudioDevice {
  public:
    // Null when OpenAL cannot open a device; `deviceName` null means the system default.
    static std::unique_ptr<OpenAlAudioDevice> open(const char* deviceName = nullptr);
    // The OpenAL device, or the null device (logged once per process) when none can be opened.
    static std::unique_ptr<AudioDevice> openOrNull();

    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    void update(std::span<const AudioVoice> voices) override;

    size_t sourceCount() const { return voices_.size(); }
    size_t bufferCount() const { return buffers_.size(); }

  private:
    struct Voice {
        unsigned source = 0;
        const AudioClip* clip = nullptr;
        uint32_t playSerial = 0;
        bool started = false;
        uint64_t seenAt = 0;
    };
    struct Buffer {
        unsigned buffer = 0;
        // What the clip looked like when uploaded: a different clip later living at the same
        // address must not play the old samples.
        const int16_t* samples = nullptr;
        size_t sampleCount = 0;
        uint64_t usedAt = 0;
    };

    OpenAlAudioDevice(void* device, void* context);
    unsigned bufferFor(const AudioClip& clip);
    void startVoice(Voice& voice, const AudioVoice& state);
    void dropIdleBuffers();

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::unordered_map<uint64_t, Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    // Nodes of ended voices and dropped buffers, reused: a sound started mid-run allocates nothing.
    RecycledNodes<std::unordered_map<uint64_t, Voice>> voiceNodes_{64};
    RecycledNodes<std::unordered_map<const AudioClip*, Buffer>> bufferNodes_{64};
    uint64_t updateCount_ = 0;
    bool sourceLimitLogged_ = false;
};

} // namespace platform
