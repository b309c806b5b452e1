#pragma once
// Whether anyone will hear the clips made from now on. A headless run has nobody listening: a
// clip maker may then hand out a silent clip of the right length (AudioClip::silentFrames), so
// sources keep their timing while no sound is synthesised or mixed.

#include <atomic>

namespace platform {

class AudioOutput {
  public:
    static bool heard() { return heard_.load(std::memory_order_relaxed); }
    static void setHeard(bool heard) { heard_.store(heard, std::memory_order_relaxed); }

  private:
    static inline std::atomic<bool> heard_{true};
};

} // namespace platform
