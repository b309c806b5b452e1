/*
 * Holds the process-wide input state behind the static Input calls. Pushed events pass the
 * optional tap and wait in a queue; advanceFrame hands that queue to the tracker, which produces
 * the touches and keys that readers see until the next frame. Focus changes also switch haptics
 * off and on.
 */
#include "platform/input/input.hpp"

#include "platform/input/backKey.hpp"
#include "platform/input/haptics.hpp"
#include "platform/input/touchTracker.hpp"

#include <algorithm>
#include <cassert>

namespace platform {

namespace {

struct InputState {
    TouchTracker tracker;
    std::vector<InputEvent> queue;
    std::vector<Key> keysDown;
    glm::ivec2 screenSize{1080, 1920};
    Input::EventTap tap;
};

InputState& state() {
    static InputState s;
    return s;
}

} // namespace

void Input::pushEvent(const InputEvent& event) {
    InputState& s = state();
    if (!s.tap) {
        s.queue.push_back(event);
        return;
    }
    // The tap may alter the event, so it works on a copy and the altered copy is what gets queued.
    InputEvent seen = event;
    if (s.tap(seen)) s.queue.push_back(seen);
}

void Input::setEventTap(EventTap tap) {
    state().tap = std::move(tap);
}

const std::vector<Touch>& Input::touches() {
    return state().tracker.touches();
}

int Input::touchCount() {
    return static_cast<int>(touches().size());
}

const Touch& Input::getTouch(int index) {
    assert(index >= 0 && index < touchCount());
    static const Touch none{};
    if (index < 0 || index >= touchCount()) return none; // release builds: no read past the list
    return touches()[static_cast<size_t>(index)];
}

bool Input::getKeyDown(Key key) {
    const auto& keys = state().keysDown;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

glm::ivec2 Input::screenSize() {
    return state().screenSize;
}

void Input::setScreenSize(glm::ivec2 pixels) {
    state().screenSize = pixels;
}

void Input::advanceFrame(std::vector<bool>& focusChanges) {
    InputState& s = state();
    // The tracker appends keys, so last frame's must go first or getKeyDown would stay true.
    s.keysDown.clear();
    // The caller's list may already hold entries; only those added by this call touch haptics.
    // With several, the last one decides.
    const size_t before = focusChanges.size();
    s.tracker.advanceFrame(s.queue, s.keysDown, focusChanges);
    for (size_t i = before; i < focusChanges.size(); ++i)
        Haptics::setSuspended(!focusChanges[i]);
}

// The event tap and the screen size survive a reset.
void Input::reset() {
    InputState& s = state();
    s.tracker.clear();
    s.queue.clear();
    s.keysDown.clear();
    BackKey::reset();
    Haptics::setSuspended(false);
}

} // namespace platform
