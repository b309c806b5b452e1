#include "platform/audio/audioModule.hpp"

#include "platform/audio/audioSource.hpp"
#include "platform/core/time.hpp"

namespace platform {

void AudioModule::render() {
    // The device gets each voice where it starts this frame (a sound played in this frame's
    // update begins at 0, not a frame in), then the clocks move on for the next frame.
    voices_.clear();
    for (const AudioSource* source : Tracked<AudioSource>::all())
        source->playback().appendVoices(voices_);
    device_.update(voices_);

    const double realDelta = Time::unscaledDeltaTime();
    for (AudioSource* source : Tracked<AudioSource>::all())
        source->playback().advance(realDelta);
}

} // namespace platform
