#pragma once
// Joins rendering to the frame: at the render step it fills one FrameDrawList from the scene (the
// main camera's view for the device's drawable, fog, light, the meshes of drawn renderers,
// particle billboards), lets the UI append the canvases, and hands the list to the device. The
// list is kept and reused, so a steady frame allocates nothing; the last one stays readable
// (tests, screenshots).

#include "platform/core/engineModule.hpp"
#include "platform/render/drawList.hpp"
#include "platform/render/renderDevice.hpp"

#include <string>

namespace platform {

class RenderModule final : public EngineModule {
  public:
    // The newest module is the one game code reaches through current() (one per front end).
    explicit RenderModule(RenderDevice& device);
    ~RenderModule() override;
    RenderModule(const RenderModule&) = delete;
    RenderModule& operator=(const RenderModule&) = delete;

    static RenderModule* current();

    void render() override;

    // Fills `list` from the scene as render() does, without drawing.
    void buildFrame(FrameDrawList& list) const;
    const FrameDrawList& lastFrame() const { return frame_; }

    // Saves the next rendered frame at `scale` × the screen size to `path` (PNG), right after it
    // is drawn. The outcome is logged and readable from lastScreenshotSaved().
    void requestScreenshot(std::string path, float scale = 1.f);
    bool screenshotPending() const { return screenshotPending_; }
    bool lastScreenshotSaved() const { return lastScreenshotSaved_; }

    RenderDevice& device() { return device_; }

  private:
    RenderDevice& device_;
    FrameDrawList frame_;
    std::string screenshotPath_;
    float screenshotScale_ = 1.f;
    bool screenshotPending_ = false;
    bool lastScreenshotSaved_ = false;
};

} // namespace platform
