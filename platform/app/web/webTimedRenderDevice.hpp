#pragma once
// The renderer of the web build, timed: how long each frame's render call takes (the draws
// handed to WebGL), so the benchmark can tell the engine's own work from the GL submission.
#include "platform/render/renderDevice.hpp"

namespace platform {

class WebTimedRenderDevice final : public RenderDevice {
  public:
    explicit WebTimedRenderDevice(RenderDevice* inner) : inner_(inner) {}
    // The renderer drawing now; null while the page has no GL context (frames are then dropped).
    void setInner(RenderDevice* inner) { inner_ = inner; }

    glm::ivec2 drawableSize() const override { return inner_ ? inner_->drawableSize() : glm::ivec2{1, 1}; }
    void render(const FrameDrawList& frame) override;
    bool saveScreenshot(const FrameDrawList& frame, const std::string& path, float scale) override {
        return inner_ && inner_->saveScreenshot(frame, path, scale);
    }
    RenderStats stats() const override { return inner_ ? inner_->stats() : RenderStats{}; }

    // Milliseconds spent in render() since the last call of this, and back to zero.
    double takeRenderMilliseconds();

  private:
    RenderDevice* inner_;
    double renderMilliseconds_ = 0.0;
};

} // namespace platform
