/*
 * Puts the clocks and flags back to the values their declarations start with.
 */
#include "platform/core/time.hpp"

namespace platform {

void Time::reset() {
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    time_ = 0;
    unscaledTime_ = 0;
    timeScale_ = 1.f;
    fixedDeltaTime_ = 0.02f;
    frameCount_ = 0;
    inFixedStep_ = false;
    countdownsHeld_ = false;
}

} // namespace platform
