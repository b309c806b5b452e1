#pragma once
// PCM sound as the engine holds it. Clips are made once (synthesised at start-up) and shared.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1; // 1 = mono, 2 = interleaved stereo
    std::vector<int16_t> samples;
    // Frames of silence after the samples: a clip made for nobody to hear (see AudioOutput) has
    // its length and no samples.
    size_t silentFrames = 0;

    double length() const {
        return sampleRate > 0 && channels > 0
                   ? (static_cast<double>(samples.size()) / channels + static_cast<double>(silentFrames)) /
                         static_cast<double>(sampleRate)
                   : 0.0;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace platform
