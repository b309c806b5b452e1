#pragma once
// Raw events as a front end reports them. The input module turns the queue into this frame's
// touches (with phases) and keys at step 4 of the frame.

#include <glm/glm.hpp>

namespace platform {

enum class Key : int { None = 0, Escape, UpArrow, DownArrow, LeftArrow, RightArrow, Space, Return, P, A, D };

struct InputEvent {
    enum class Type { touchDown, touchMove, touchUp, touchCancel, keyDown, focusLost, focusGained };
    Type type = Type::touchDown;
    int fingerId = 0;        // touches: the platform's finger id (the mouse is finger 0)
    glm::vec2 position{0.f}; // touches: screen pixels, origin bottom-left, y up
    Key key = Key::None;     // keyDown
};

} // namespace platform
