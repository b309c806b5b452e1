#include "game/world/destroy_over_time.hpp"

namespace game {

void destroy_over_time::start() {
    if (clickToDestroyType) return;
    if (isForDeactivating)
        startRoutine(hideAfterLifespan());
    else
        destroy(gameObject(), lifespan);
}

void destroy_over_time::update() {
    // A reusable object shown again starts a new delay on its first frame.
    if (!isOneTime && !isReading && isForDeactivating) startRoutine(hideAfterLifespan());
}

Routine destroy_over_time::hideAfterLifespan() {
    isReading = true;
    co_await waitForSeconds(lifespan);
    isReading = false;
    gameObject().setActive(false);
}

void destroy_over_time::Destroy_Window() {
    destroy(gameObject());
}

} // namespace game
