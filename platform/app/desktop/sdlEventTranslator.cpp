/*
 * Maps each SDL event to zero or more InputEvents appended to the caller's vector, through the
 * switch in translate. Mouse and touch share the press, move and release types and differ in
 * finger id and in how coordinates are scaled, so setSizes has to run before positions mean
 * anything. The held mouse button, the list of live fingers and the focus flag carry over between
 * calls. They let moves and releases without a matching press be dropped, and let a loss of focus
 * cancel whatever is still held.
 */
#include "platform/app/desktop/sdlEventTranslator.hpp"

#include <algorithm>

namespace platform {

namespace {

Key keyFor(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // the Android back key
        return Key::Escape;
    case SDLK_UP:
        return Key::UpArrow;
    case SDLK_DOWN:
        return Key::DownArrow;
    case SDLK_LEFT:
        return Key::LeftArrow;
    case SDLK_RIGHT:
        return Key::RightArrow;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
        return Key::Return;
    case SDLK_p:
        return Key::P;
    case SDLK_a:
        return Key::A;
    case SDLK_d:
        return Key::D;
    default:
        return Key::None;
    }
}

InputEvent touchEvent(InputEvent::Type type, int finger, glm::vec2 position) {
    InputEvent e;
    e.type = type;
    e.fingerId = finger;
    e.position = position;
    return e;
}

} // namespace

void SdlEventTranslator::setSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // Clamping to at least 1 keeps mousePixels from dividing by zero when a size comes in as 0.
    windowSize_ = glm::max(windowSize, glm::ivec2(1));
    drawableSize_ = glm::max(drawableSize, glm::ivec2(1));
}

glm::vec2 SdlEventTranslator::mousePixels(int x, int y) const {
    // On high-DPI screens the drawable has more pixels than the window has points.
    const glm::vec2 ratio = glm::vec2(drawableSize_) / glm::vec2(windowSize_);
    // With a 540x960 window and a 1080x1920 drawable the ratio is 2, so a click at (100, 200)
    // becomes (200, 1920 - 400) = (200, 1520).
    return {static_cast<float>(x) * ratio.x,
            static_cast<float>(drawableSize_.y) - static_cast<float>(y) * ratio.y};
}

glm::vec2 SdlEventTranslator::touchPixels(float x, float y) const {
    // SDL gives touches as fractions from 0 to 1 with y down: (0.25, 0.25) on a 1080x1920 drawable
    // becomes (270, 1440).
    return {x * static_cast<float>(drawableSize_.x), (1.f - y) * static_cast<float>(drawableSize_.y)};
}

int SdlEventTranslator::fingerSlot(SDL_FingerID finger, bool create) {
    for (const Finger& f : fingers_)
        if (f.sdlId == finger) return f.id;
    // Only a finger-down may claim a slot. For a move or release of an unknown finger, such as one
    // already cancelled by a loss of focus, -1 makes translate drop the event.
    if (!create) return -1;
    // The smallest free id from 1 up: 0 is the mouse.
    int id = 1;
    // Ids are reused as fingers lift: with 1 and 3 held, the next finger gets 2.
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }))
        ++id;
    fingers_.push_back({finger, id, {0.f, 0.f}});
    return id;
}

void SdlEventTranslator::releaseFinger(SDL_FingerID finger) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.sdlId == finger; });
}

void SdlEventTranslator::loseFocus(std::vector<InputEvent>& out) {
    // Focus lost, minimized, hidden and entering the background can all report the same departure;
    // the flag lets only the first through until focus returns.
    if (!focused_) return;
    focused_ = false;
    // A press held while the window goes away would otherwise stay down for ever.
    if (mouseDown_) out.push_back(touchEvent(InputEvent::Type::touchCancel, 0, mousePosition_));
    mouseDown_ = false;
    for (const Finger& f : fingers_)
        out.push_back(touchEvent(InputEvent::Type::touchCancel, f.id, f.position));
    // Fingers still on the glass now have no slot, so their later moves and releases cannot follow
    // the cancel just sent.
    fingers_.clear();
    out.push_back(touchEvent(InputEvent::Type::focusLost, 0, {0.f, 0.f}));
}

void SdlEventTranslator::gainFocus(std::vector<InputEvent>& out) {
    if (focused_) return;
    focused_ = true;
    out.push_back(touchEvent(InputEvent::Type::focusGained, 0, {0.f, 0.f}));
}

void SdlEventTranslator::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. The finger cases
        // handle those touches, so taking both would press twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_)
            break;
        mouseDown_ = true;
        mousePosition_ = mousePixels(event.button.x, event.button.y);
        out.push_back(touchEvent(InputEvent::Type::touchDown, 0, mousePosition_));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        mousePosition_ = mousePixels(event.motion.x, event.motion.y);
        out.push_back(touchEvent(InputEvent::Type::touchMove, 0, mousePosition_));
        break;
    case SDL_MOUSEBUTTONUP:
        // After loseFocus has cancelled the press, mouseDown_ is false and the late release is
        // dropped.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
            break;
        mouseDown_ = false;
        mousePosition_ = mousePixels(event.button.x, event.button.y);
        out.push_back(touchEvent(InputEvent::Type::touchUp, 0, mousePosition_));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break; // touches SDL made up from the mouse
        const bool down = event.type == SDL_FINGERDOWN;
        const int id = fingerSlot(event.tfinger.fingerId, down);
        if (id < 0) break;
        const glm::vec2 position = touchPixels(event.tfinger.x, event.tfinger.y);
        for (Finger& f : fingers_)
            if (f.id == id) f.position = position;
        const auto type = down                         ? InputEvent::Type::touchDown
                          : event.type == SDL_FINGERUP ? InputEvent::Type::touchUp
                                                       : InputEvent::Type::touchMove;
        out.push_back(touchEvent(type, id, position));
        if (event.type == SDL_FINGERUP) releaseFinger(event.tfinger.fingerId);
        break;
    }
    case SDL_KEYDOWN: {
        // Holding a key yields one keyDown, not a stream of them.
        if (event.key.repeat) break;
        const Key key = keyFor(event.key.keysym.sym);
        if (key == Key::None) break;
        InputEvent e;
        e.type = InputEvent::Type::keyDown;
        e.key = key;
        out.push_back(e);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            loseFocus(out);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            gainFocus(out);
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        loseFocus(out);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        gainFocus(out);
        break;
    default:
        break;
    }
}

} // namespace platform
