#pragma once
// Joins the UI to the frame: at the input step (after InputModule, so add that one first) it
// lays out the canvases and dispatches this frame's touches to UI elements.

#include "platform/core/engineModule.hpp"
#include "platform/ui/pointerDispatcher.hpp"

namespace platform {

class UiModule : public EngineModule {
  public:
    void processInput() override;
    void sceneLoaded() override { dispatcher_.clear(); }

    PointerDispatcher& dispatcher() { return dispatcher_; }

  private:
    PointerDispatcher dispatcher_;
};

} // namespace platform
