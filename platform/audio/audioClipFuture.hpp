#pragma once
// A clip that may still be being made on another thread, or one already made. Sources take one
// so a scene can be built before its long clips (music) are rendered: the source stays silent
// until the clip is there and then starts, faded in.

#include "platform/audio/audioClip.hpp"

#include <chrono>
#include <future>

namespace platform {

class AudioClipFuture {
  public:
    AudioClipFuture() = default;
    AudioClipFuture(AudioClipPtr clip) : clip_(std::move(clip)) {} // NOLINT: a made clip is a ready one
    explicit AudioClipFuture(std::shared_future<AudioClipPtr> pending) : pending_(std::move(pending)) {}

    // False only for an empty one (no clip and none on its way).
    bool valid() const { return clip_ || pending_.valid(); }
    bool ready() const {
        return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // The clip, waiting for it when it is still being made.
    AudioClipPtr get() const { return pending_.valid() ? pending_.get() : clip_; }

  private:
    AudioClipPtr clip_;
    std::shared_future<AudioClipPtr> pending_;
};

} // namespace platform
