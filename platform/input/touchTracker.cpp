/*
 * Replays the event queue against the touches kept from the previous frame. Finished touches are
 * dropped and the rest set to stationary before any event is applied. An event that would hide a
 * phase already shown goes to deferred_, and its finger is blocked so that its later events line
 * up behind it. The deferred events then become the next frame's queue.
 */
#include "platform/input/touchTracker.hpp"

#include <algorithm>

namespace platform {

namespace {

bool isOver(TouchPhase phase) {
    return phase == TouchPhase::ended || phase == TouchPhase::cancelled;
}

} // namespace

Touch* TouchTracker::find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void TouchTracker::clear() {
    touches_.clear();
    deferred_.clear();
    blockedFingers_.clear();
}

TouchTracker::Outcome TouchTracker::applyTouchEvent(const InputEvent& event) {
    Touch* touch = find(event.fingerId);
    switch (event.type) {
    case InputEvent::Type::touchDown:
        if (touch && isOver(touch->phase)) return Outcome::deferred; // same id reused: next frame
        if (touch) {
            // The platform lost this finger's release; end the old touch so no press stays stuck.
            touch->phase = TouchPhase::ended;
            // The touchDown is retried next frame, when the ended touch has been erased and the id
            // is free to begin again.
            return Outcome::deferred;
        }
        touches_.push_back(
            Touch{event.fingerId, event.position, glm::vec2(0.f), event.position, TouchPhase::began});
        return Outcome::applied;
    case InputEvent::Type::touchMove:
        if (!touch || isOver(touch->phase)) return Outcome::applied; // stray motion: nothing to move
        // Down at (10, 10) and a move to (30, 10) in one frame show began at (10, 10); the next
        // frame replays the move as moved with a delta of (20, 0).
        if (touch->phase == TouchPhase::began) return Outcome::deferred;
        if (event.position != touch->position) {
            // Moves within a frame add up: x going 0, 5, 12 gives a delta of 12. An event at the
            // same position leaves the phase stationary.
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            touch->phase = TouchPhase::moved;
        }
        return Outcome::applied;
    case InputEvent::Type::touchUp:
    case InputEvent::Type::touchCancel:
        if (!touch || isOver(touch->phase)) return Outcome::applied;
        if (touch->phase == TouchPhase::began) return Outcome::deferred;
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        touch->phase = event.type == InputEvent::Type::touchUp ? TouchPhase::ended : TouchPhase::cancelled;
        return Outcome::applied;
    default:
        return Outcome::applied;
    }
}

void TouchTracker::cancelAll() {
    for (Touch& t : touches_) {
        if (isOver(t.phase)) continue;
        if (t.phase == TouchPhase::began) {
            // Keep "began" visible this frame; the cancel follows in the next one.
            InputEvent cancel;
            cancel.type = InputEvent::Type::touchCancel;
            cancel.fingerId = t.fingerId;
            cancel.position = t.position;
            deferred_.push_back(cancel);
            // Later events of this finger must stay behind the cancel; a release replayed after it
            // finds the touch over and is ignored.
            blockedFingers_.push_back(t.fingerId);
        } else {
            t.phase = TouchPhase::cancelled;
        }
    }
}

void TouchTracker::advanceFrame(std::vector<InputEvent>& queue, std::vector<Key>& keysDown,
                                std::vector<bool>& focusChanges) {
    std::erase_if(touches_, [](const Touch& t) { return isOver(t.phase); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::stationary;
        t.deltaPosition = glm::vec2(0.f);
    }
    deferred_.clear();
    blockedFingers_.clear();

    for (const InputEvent& event : queue) {
        switch (event.type) {
        case InputEvent::Type::keyDown:
            keysDown.push_back(event.key);
            break;
        case InputEvent::Type::focusLost:
            // A backgrounded app gets no release for fingers held at that moment.
            cancelAll();
            focusChanges.push_back(false);
            break;
        case InputEvent::Type::focusGained:
            focusChanges.push_back(true);
            break;
        default: {
            // With up, down, up queued for a held finger, the first up ends the touch and the down
            // waits. Without the block the last up would be dropped as stray, and the touch begun
            // next frame would miss its release.
            const bool blocked = std::find(blockedFingers_.begin(), blockedFingers_.end(), event.fingerId) !=
                                 blockedFingers_.end();
            if (blocked || applyTouchEvent(event) == Outcome::deferred) {
                deferred_.push_back(event);
                if (!blocked) blockedFingers_.push_back(event.fingerId);
            }
        }
        }
    }
    // The queue now holds just the waiting events, oldest first, and both vectors keep their
    // storage for reuse.
    queue.swap(deferred_);
    deferred_.clear();
}

} // namespace platform
