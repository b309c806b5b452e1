#pragma once
// What a UI element is told about a press or release (onPointerDown / onPointerUp), and about a
// drag (onBeginDrag / onDrag / onEndDrag on UI controls that take drags).

#include <glm/glm.hpp>

namespace platform {

struct PointerEvent {
    glm::vec2 position{0.f};      // screen pixels, origin bottom-left, y up
    glm::vec2 delta{0.f};         // movement since the previous frame, pixels
    glm::vec2 pressPosition{0.f}; // where this press started
    int fingerId = 0;
    // Release only: the finger came up over the element that got the press, without having
    // turned into a drag and without being cancelled. Buttons click only then.
    bool eligibleForClick = false;
};

} // namespace platform
