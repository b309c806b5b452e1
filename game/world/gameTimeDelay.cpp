#include "game/world/gameTimeDelay.hpp"

#include "platform/core/time.hpp"

namespace game {
namespace {

// As the engine's waits allow: float rounding of the clock never costs a frame.
constexpr double slack = 1e-6;

} // namespace

void GameTimeDelay::start(float seconds) {
    due_ = platform::Time::timeAsDouble() + static_cast<double>(seconds);
    running_ = true;
}

bool GameTimeDelay::fallsDue() {
    if (!running_ || platform::Time::timeAsDouble() + slack < due_) return false;
    running_ = false;
    return true;
}

} // namespace game
