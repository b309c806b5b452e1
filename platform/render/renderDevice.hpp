#pragma once
// What a front end's renderer offers the engine. The headless front end uses the null device.

#include "platform/render/drawList.hpp"

#include <string>

namespace platform {

struct RenderStats {
    int drawCalls = 0;
    double cpuMilliseconds =
        0.0; // the device's own work for the last frame, driver calls excluded where measurable
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    // Size of the drawable in pixels (the UI's screen size).
    virtual glm::ivec2 drawableSize() const = 0;
    virtual void render(const FrameDrawList& frame) = 0;
    // Renders `frame` off-screen at `scale` × the screen size and writes a PNG; false on failure.
    virtual bool saveScreenshot(const FrameDrawList& frame, const std::string& path, float scale) = 0;
    virtual RenderStats stats() const { return {}; }
    // False when the device does nothing with the frames it is handed (a headless run): the
    // render step then builds no draw list unless a screenshot wants one.
    virtual bool consumesFrames() const { return true; }
};

class NullRenderDevice final : public RenderDevice {
  public:
    explicit NullRenderDevice(glm::ivec2 size = {1080, 1920}) : size_(size) {}
    glm::ivec2 drawableSize() const override { return size_; }
    void setDrawableSize(glm::ivec2 size) { size_ = size; }
    void render(const FrameDrawList&) override { ++framesRendered; }
    bool saveScreenshot(const FrameDrawList&, const std::string&, float) override { return false; }
    // Tests read the draw lists the null device is handed, so it takes them unless told not to.
    bool consumesFrames() const override { return consumesFrames_; }
    void setConsumesFrames(bool consumes) { consumesFrames_ = consumes; }
    int framesRendered = 0;

  private:
    glm::ivec2 size_;
    bool consumesFrames_ = true;
};

} // namespace platform
