#include "game/effects/timedRemoval.hpp"

namespace game {

void TimedRemoval::start() {
    if (clickToDestroyType) return;
    if (isForDeactivating)
        startRoutine(hideAfterLifespan());
    else
        destroy(gameObject(), lifespan);
}

void TimedRemoval::update() {
    // A reusable object shown again starts a new delay on its first frame.
    if (!isOneTime && !isReading && isForDeactivating) startRoutine(hideAfterLifespan());
}

Routine TimedRemoval::hideAfterLifespan() {
    isReading = true;
    co_await waitForSeconds(lifespan);
    isReading = false;
    gameObject().setActive(false);
}

void TimedRemoval::destroyWindow() {
    destroy(gameObject());
}

} // namespace game
