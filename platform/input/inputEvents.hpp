#pragma once
// Raw events as a front end reports them. The input module turns the queue into this frame's
// touches (with phases) and keys at step 4 of the frame.

#include <glm/glm.hpp>

namespace platform {

// PadUp and PadDown are a gamepad's d-pad or stick walking the menus: the keyboard's Up is the
// screenshot key, so the pad's vertical moves stay keys of their own.
enum class Key : int {
    None = 0,
    Escape,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Return,
    P,
    A,
    D,
    PadUp,
    PadDown
};

struct InputEvent {
    enum class Type { touchDown, touchMove, touchUp, touchCancel, keyDown, focusLost, focusGained };
    Type type = Type::touchDown;
    int fingerId = 0;        // touches: the platform's finger id (the mouse is finger 0)
    glm::vec2 position{0.f}; // touches: screen pixels, origin bottom-left, y up
    Key key = Key::None;     // keyDown
};

} // namespace platform
