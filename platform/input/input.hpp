#pragma once
// This frame's touches and keys. Front ends push raw events at any time on the main thread;
// InputModule turns them into the frame's state at step 4, so every reader in a frame sees the
// same touches whatever order the components run in.

#include "platform/input/inputEvents.hpp"
#include "platform/input/touch.hpp"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

class Input {
  public:
    static void pushEvent(const InputEvent& event);

    // Sees every event as it is pushed, before it is queued, and may change it (a recorder
    // rounds positions to what it can keep) or drop it (returns false: a film being watched
    // takes no input of the viewer's). One tap at a time; an empty function removes it.
    using EventTap = std::function<bool(InputEvent&)>;
    static void setEventTap(EventTap tap);

    // In the order the platform reported the fingers. A touch that ended or was cancelled is
    // listed in that frame and gone in the next.
    static const std::vector<Touch>& touches();
    static int touchCount();
    static const Touch& getTouch(int index);
    // True only in the frame the key went down.
    static bool getKeyDown(Key key);

    static glm::ivec2 screenSize();
    static void setScreenSize(glm::ivec2 pixels);

    // Frame step 4. Applies the queued events; focus changes of this frame (true = gained) are
    // appended to `focusChanges` for the caller to broadcast.
    static void advanceFrame(std::vector<bool>& focusChanges);
    // Forget every touch, key and queued event (a fresh engine, a test).
    static void reset();
};

} // namespace platform
