#include "platform/app/frameClock.hpp"

#include "platform/core/time.hpp"

#include <cmath>

namespace platform {

float FrameClock::step(double realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    constexpr double tick = 1.0 / ticksPerSecond;
    owed_ += realSeconds;
    if (owed_ > Time::maximumDeltaTime) owed_ = Time::maximumDeltaTime;
    int64_t ticks = lastTicks_;
    // The last step again while it keeps the steps within two ticks of the clock.
    if (ticks <= 0 || std::abs(owed_ - double(ticks) * tick) > 2 * tick) ticks = std::llround(owed_ / tick);
    if (ticks < 0) ticks = 0;
    owed_ -= double(ticks) * tick;
    if (ticks > 0) lastTicks_ = ticks;
    return float(ticks) / float(ticksPerSecond);
}

} // namespace platform
