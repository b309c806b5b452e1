#pragma once
// Joins input to the frame: at the input step the queued events become this frame's touches and
// keys, a change of application focus reaches every component as onApplicationPause, and a back
// key press closes the top open screen (BackKey) before the frame's updates see it.
// Add it to the engine before the UI module, which reads the touches it produces.

#include "platform/core/engineModule.hpp"

#include <vector>

namespace platform {

class InputModule : public EngineModule {
  public:
    void processInput() override;
    // This frame's focus changes (true = gained), in order.
    const std::vector<bool>& focusChanges() const { return focusChanges_; }

  private:
    std::vector<bool> focusChanges_;
};

} // namespace platform
