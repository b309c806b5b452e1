#pragma once
// Turns the raw event queue into one frame's touch list with phases. Each frame every event is
// applied in order, except that a finger never shows two phases in one frame: a tap that goes down
// and up before a frame runs is reported as began in this frame and ended in the next, so every
// reader (swipe detector, buttons) sees both edges. Deferred events stay queued, in order.

#include "platform/input/inputEvents.hpp"
#include "platform/input/touch.hpp"

#include <vector>

namespace platform {

class TouchTracker {
  public:
    // Consumes what it can of `queue` (the rest is left in order for the next frame). Focus
    // changes are appended to `focusChanges` (true = focus gained), keys that went down to `keysDown`.
    void advanceFrame(std::vector<InputEvent>& queue, std::vector<Key>& keysDown,
                      std::vector<bool>& focusChanges);

    const std::vector<Touch>& touches() const { return touches_; }
    void clear();

  private:
    enum class Outcome { applied, deferred };
    Touch* find(int fingerId);
    Outcome applyTouchEvent(const InputEvent& event);
    void cancelAll();

    std::vector<Touch> touches_;
    std::vector<InputEvent> deferred_;
    std::vector<int> blockedFingers_; // fingers whose later events wait for the next frame
};

} // namespace platform
