#include "game/effects/freshCardGuard.hpp"

#include "platform/input/input.hpp"

#include <algorithm>

namespace game {

void FreshCardGuard::onEnable() {
    fingersDownAtShow_.clear();
    for (const Touch& touch : Input::touches())
        if (touch.phase != TouchPhase::ended && touch.phase != TouchPhase::cancelled)
            fingersDownAtShow_.push_back(touch.fingerId);
    if (GameObject* c = cover.get()) c->setActive(true);
    startRoutine(liftCoverWhenSettled());
}

Routine FreshCardGuard::liftCoverWhenSettled() {
    const float shownAt = Time::unscaledTime();
    for (;;) {
        // A finger that was down at the show counts until it is lifted, even if the same finger
        // (the mouse is always one) comes down again later: that is a new press.
        std::erase_if(fingersDownAtShow_, [](int finger) {
            const auto& touches = Input::touches();
            const auto it = std::find_if(touches.begin(), touches.end(),
                                         [finger](const Touch& touch) { return touch.fingerId == finger; });
            return it == touches.end() || it->phase == TouchPhase::ended ||
                   it->phase == TouchPhase::cancelled;
        });
        if (fingersDownAtShow_.empty() && Time::unscaledTime() - shownAt >= guardSeconds) break;
        co_await nextFrame();
    }
    if (GameObject* c = cover.get()) c->setActive(false);
}

} // namespace game
