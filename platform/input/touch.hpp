#pragma once
// One finger (or the mouse's left button) as game code sees it in a frame.

#include <glm/glm.hpp>

namespace platform {

enum class TouchPhase { began, moved, stationary, ended, cancelled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};      // screen pixels, origin bottom-left, y up
    glm::vec2 deltaPosition{0.f}; // movement since the previous frame
    glm::vec2 startPosition{0.f}; // where the finger went down
    TouchPhase phase = TouchPhase::began;
};

} // namespace platform
