#include "platform/audio/openal/openAlAudioDevice.hpp"

#include "platform/audio/openal/openAlLibrary.hpp"
#include "platform/core/log.hpp"

#include <atomic>
#include <cmath>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {

// Buffers no voice has used for this many updates (about ten seconds) are given back.
constexpr uint64_t bufferIdleUpdates = 600;

ALCdevice* asDevice(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* asContext(void* p) {
    return static_cast<ALCcontext*>(p);
}

// Devices alive: the library may be closed again only while there are none.
std::atomic<int> liveDevices{0};

// A failed open gives the library (and the sound-server libraries it pulled in) back.
std::unique_ptr<OpenAlAudioDevice> noDevice() {
    if (liveDevices.load() == 0) openAlLibrary::unload();
    return nullptr;
}

#ifdef __EMSCRIPTEN__
// The browser's OpenAL converts a clip's samples to Web Audio's floats in script, at upload; a
// clip the page's sound worker made already has its AudioBuffer (made by a native copy), which is
// handed to the buffer as it is. The fields set are those the browser's OpenAL fills on upload.
// clang-format off
EM_JS(int, hoplineAttachPreparedAudio, (unsigned buffer, const void* samples), {
    var made = Module.hoplineClipWorker && Module.hoplineClipWorker.prepared(samples);
    var target = typeof AL !== "undefined" && AL.buffers && AL.buffers[buffer];
    if (!made || !target) return 0;
    target.audioBuf = made;
    target.frequency = made.sampleRate;
    target.channels = made.numberOfChannels;
    target.bytesPerSample = 2;
    target.length = made.length;
    return 1;
});
// clang-format on
#endif

} // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::open(const char* deviceName) {
    if (!openAlLibrary::load()) return nullptr;
    ALCdevice* device = alcOpenDevice(deviceName);
    if (!device) return noDevice();
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return noDevice();
    }
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context));
}

std::unique_ptr<AudioDevice> OpenAlAudioDevice::openOrNull() {
    if (auto device = open()) return device;
    static bool logged = false;
    if (!logged) {
        logged = true;
        Log::warning("audio: no OpenAL device could be opened; playing silently");
    }
    return std::make_unique<NullAudioDevice>();
}

OpenAlAudioDevice::OpenAlAudioDevice(void* device, void* context) : device_(device), context_(context) {
    ++liveDevices;
    // Game sounds are not placed in space: the listener stays at the origin, sources on it.
    alListener3f(AL_POSITION, 0.f, 0.f, 0.f);
    alListenerf(AL_GAIN, 1.f);
    // Room for a scene's sounds, so that sounds started in the middle of a run never rehash.
    voices_.reserve(64);
    buffers_.reserve(64);
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    for (auto& [id, voice] : voices_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [clip, buffer] : buffers_)
        alDeleteBuffers(1, &buffer.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(asContext(context_));
    alcCloseDevice(asDevice(device_));
    --liveDevices;
}

unsigned OpenAlAudioDevice::bufferFor(const AudioClip& clip) {
    auto found = buffers_.find(&clip);
    if (found != buffers_.end()) {
        Buffer& b = found->second;
        if (b.samples == clip.samples.data() && b.sampleCount == clip.samples.size()) {
            b.usedAt = updateCount_;
            return b.buffer;
        }
        alDeleteBuffers(1, &b.buffer); // no source holds it: every voice of the old clip was detached
        bufferNodes_.erase(buffers_, found);
    }
    if (clip.samples.empty() || clip.sampleRate <= 0 || (clip.channels != 1 && clip.channels != 2)) return 0;
    Buffer b;
    alGetError();
    alGenBuffers(1, &b.buffer);
#ifdef __EMSCRIPTEN__
    const bool attached = hoplineAttachPreparedAudio(b.buffer, clip.samples.data()) == 1;
#else
    const bool attached = false;
#endif
    if (!attached)
        alBufferData(b.buffer, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)),
                     clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        Log::warning("audio: cannot upload clip '" + clip.name + "'");
        alDeleteBuffers(1, &b.buffer);
        return 0;
    }
    b.samples = clip.samples.data();
    b.sampleCount = clip.samples.size();
    b.usedAt = updateCount_;
    bufferNodes_.tryEmplace(buffers_, &clip).first->second = b;
    return b.buffer;
}

void OpenAlAudioDevice::startVoice(Voice& voice, const AudioVoice& state) {
    // Rewound rather than stopped: OpenAL takes an offset on a source that is playing, paused or
    // new, not always on a stopped one; a rewound one is back at its start, as a new one is.
    alSourceRewind(voice.source);
    const double length = state.clip->length();
    double offset = state.position;
    if (state.loop && length > 0.0) offset = std::fmod(offset, length);
    if (offset < 0.0 || (length > 0.0 && offset >= length)) offset = 0.0;
    alSourcef(voice.source, AL_SEC_OFFSET, static_cast<float>(offset));
    alSourcePlay(voice.source);
    if (state.paused) alSourcePause(voice.source);
    voice.playSerial = state.playSerial;
    voice.started = true;
}

void OpenAlAudioDevice::update(std::span<const AudioVoice> voices) {
    ++updateCount_;
    for (const AudioVoice& state : voices) {
        if (!state.clip) continue;
        auto it = voices_.find(state.sourceId);
        if (it == voices_.end()) {
            if (!state.playing) continue; // nothing to stop
            Voice voice;
            alGetError();
            alGenSources(1, &voice.source);
            if (alGetError() != AL_NO_ERROR) {
                if (!sourceLimitLogged_) {
                    sourceLimitLogged_ = true;
                    Log::warning("audio: out of OpenAL sources; some sounds will not play");
                }
                continue;
            }
            alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(voice.source, AL_POSITION, 0.f, 0.f, 0.f);
            it = voiceNodes_.tryEmplace(voices_, state.sourceId).first;
            it->second = voice;
        }
        Voice& voice = it->second;
        voice.seenAt = updateCount_;

        if (voice.clip != state.clip) {
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, 0);
            voice.clip = state.clip;
            voice.started = false;
            const unsigned buffer = bufferFor(*state.clip);
            if (buffer) alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
        } else {
            bufferFor(*state.clip); // keeps the buffer marked as in use
        }
        alSourcef(voice.source, AL_GAIN, state.volume);
        alSourcei(voice.source, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);

        if (!state.playing) {
            alSourceStop(voice.source);
            voice.started = false;
            continue;
        }
        if (!voice.started || voice.playSerial != state.playSerial) {
            startVoice(voice, state);
            continue;
        }
        ALint alState = 0;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &alState);
        if (state.paused && alState == AL_PLAYING) alSourcePause(voice.source);
        if (!state.paused && alState == AL_PAUSED) alSourcePlay(voice.source);
    }

    // Sources the engine no longer lists are gone.
    voiceNodes_.eraseIf(voices_, [&](auto& entry) {
        if (entry.second.seenAt == updateCount_) return false;
        alSourceStop(entry.second.source);
        alDeleteSources(1, &entry.second.source);
        return true;
    });
    if (updateCount_ % 120 == 0) dropIdleBuffers();
}

void OpenAlAudioDevice::dropIdleBuffers() {
    bufferNodes_.eraseIf(buffers_, [&](auto& entry) {
        if (updateCount_ - entry.second.usedAt < bufferIdleUpdates) return false;
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
}

} // namespace platform
