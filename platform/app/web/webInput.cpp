/*
 * Turns browser events into a queue that take() hands over and empties. The callbacks registered
 * by install() receive the WebInput as their data pointer and forward to touch, mouse, key and
 * focus, which append to events_. Positions are converted when an event arrives, not in take(), so
 * the scale, height and canvas origin have to be current by then. fingers_ and mouseDown_ remember
 * which presses are held, which lets focus() cancel them when the page goes away.
 */
#include "platform/app/web/webInput.hpp"

#include <algorithm>
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace platform {
namespace {

// Matches the DOM code, which names the physical key whatever the keyboard layout. Anything
// outside the table gives Key::None, and onKey then leaves the key to the browser.
Key keyFor(const char* code) {
    static constexpr struct {
        const char* name;
        Key key;
    } table[] = {{"Escape", Key::Escape},         {"ArrowUp", Key::UpArrow},
                 {"ArrowDown", Key::DownArrow},   {"ArrowLeft", Key::LeftArrow},
                 {"ArrowRight", Key::RightArrow}, {"Space", Key::Space},
                 {"Enter", Key::Return},          {"KeyP", Key::P}};
    for (const auto& entry : table)
        if (std::strcmp(code, entry.name) == 0) return entry.key;
    return Key::None;
}

WebInput& self(void* data) {
    return *static_cast<WebInput*>(data);
}

EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void* data) {
    InputEvent::Type type = InputEvent::Type::touchMove;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) type = InputEvent::Type::touchDown;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHEND) type = InputEvent::Type::touchUp;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL) type = InputEvent::Type::touchCancel;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The list also holds fingers that are merely still down; without this check, lifting one
        // finger would send touchUp for the others too.
        if (!t.isChanged) continue;
        self(data).touch(type, t.identifier, static_cast<float>(t.targetX), static_cast<float>(t.targetY));
    }
    return EM_TRUE; // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* event, void* data) {
    // Only the primary button plays; other buttons stay with the browser. Moves pass regardless,
    // because button says nothing useful on a move.
    if (event->button != 0 && eventType != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    InputEvent::Type type = InputEvent::Type::touchMove;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) type = InputEvent::Type::touchDown;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEUP) type = InputEvent::Type::touchUp;
    // Moves and releases are followed on the whole window: positions are taken from its corner.
    self(data).mouse(type, static_cast<float>(event->clientX), static_cast<float>(event->clientY));
    return eventType != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void* data) {
    const Key key = keyFor(event->code);
    // Auto-repeat is dropped, so holding a key down gives a single keyDown.
    if (key == Key::None || event->repeat) return EM_FALSE;
    self(data).key(key);
    return EM_TRUE;
}

// Serves both blur and focus; the event type tells which one came.
EM_BOOL onBlur(int eventType, const EmscriptenFocusEvent*, void* data) {
    self(data).focus(eventType == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    self(data).focus(!event->hidden);
    return EM_FALSE;
}

} // namespace

// The browser keeps this pointer for every listener, so the object must neither move nor be
// destroyed while they are installed.
void WebInput::install(const char* canvas) {
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, onMouse);
    // A press that leaves the canvas still ends where the mouse is let go.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onBlur);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onBlur);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
}

void WebInput::setScale(float pixelsPerCssPixel, int drawableHeight) {
    scale_ = pixelsPerCssPixel;
    drawableHeight_ = std::max(drawableHeight, 1);
}

void WebInput::take(std::vector<InputEvent>& out) {
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
}

// CSS y grows downwards and the engine's upwards, hence the flip. With scale 2 and height 1600,
// CSS (100, 50) becomes (200, 1500).
glm::vec2 WebInput::toPixels(float cssX, float cssY) const {
    return {cssX * scale_, static_cast<float>(drawableHeight_) - cssY * scale_};
}

// Maps the browser's identifier to the lowest free id from 1. With 1 and 2 down, lifting 1 frees
// it, and the next finger becomes 1 while the other stays 2. An unknown finger gives -1 unless
// create is set.
int WebInput::fingerSlot(long browserId, bool create) {
    for (const Finger& f : fingers_)
        if (f.browserId == browserId) return f.id;
    if (!create) return -1;
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }))
        ++id;
    fingers_.push_back({browserId, id, {0.f, 0.f}});
    return id;
}

void WebInput::push(InputEvent::Type type, int finger, glm::vec2 position) {
    InputEvent e;
    e.type = type;
    e.fingerId = finger;
    e.position = position;
    events_.push_back(e);
    // Milliseconds to seconds, the unit hadInputSince compares in.
    lastInputTime_ = emscripten_get_now() / 1000.0;
}

void WebInput::touch(InputEvent::Type type, long identifier, float cssX, float cssY) {
    const glm::vec2 at = toPixels(cssX, cssY);
    const int id = fingerSlot(identifier, type == InputEvent::Type::touchDown);
    if (id < 0) return; // a finger that went down before the game was listening
    for (Finger& f : fingers_)
        if (f.id == id) f.position = at;
    // Queued before the finger is erased below, so its id becomes free only after its last event.
    push(type, id, at);
    if (type == InputEvent::Type::touchUp || type == InputEvent::Type::touchCancel)
        std::erase_if(fingers_, [&](const Finger& f) { return f.id == id; });
}

void WebInput::mouse(InputEvent::Type type, float clientX, float clientY) {
    // Client coordinates start at the window's corner, so the canvas origin comes off first; touch
    // positions are already relative to the canvas.
    mousePosition_ = toPixels(clientX - canvasOrigin_.x, clientY - canvasOrigin_.y);
    if (type == InputEvent::Type::touchDown) {
        mouseDown_ = true;
    } else if (!mouseDown_) {
        return; // a hover, or a release of a press that began elsewhere
    } else if (type == InputEvent::Type::touchUp) {
        mouseDown_ = false;
    }
    push(type, 0, mousePosition_);
}

void WebInput::key(Key key) {
    InputEvent e;
    e.type = InputEvent::Type::keyDown;
    e.key = key;
    events_.push_back(e);
    lastInputTime_ = emscripten_get_now() / 1000.0;
}

void WebInput::focus(bool gained) {
    // Hiding a page can raise both blur and visibilitychange; the second finds the state unchanged
    // and adds nothing.
    if (gained == focused_) return;
    focused_ = gained;
    if (!gained) {
        // A press held while the page goes away would otherwise stay down for ever.
        if (mouseDown_) push(InputEvent::Type::touchCancel, 0, mousePosition_);
        mouseDown_ = false;
        for (const Finger& f : fingers_)
            push(InputEvent::Type::touchCancel, f.id, f.position);
        // Forgotten here, so a late move or release of a cancelled finger finds no slot and is
        // ignored.
        fingers_.clear();
    }
    // Queued after the cancels, so the presses end before focusLost is read. It bypasses push()
    // because a focus change is not player input and must not renew lastInputTime_.
    InputEvent e;
    e.type = gained ? InputEvent::Type::focusGained : InputEvent::Type::focusLost;
    events_.push_back(e);
    if (onAway_) onAway_(!gained);
}

// False until the first input, as lastInputTime_ starts far in the past.
bool WebInput::hadInputSince(double seconds) const {
    return emscripten_get_now() / 1000.0 - lastInputTime_ < seconds;
}

} // namespace platform
