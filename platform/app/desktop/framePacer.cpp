#include "platform/app/desktop/framePacer.hpp"

#include "platform/core/log.hpp"

#include <cerrno>
#include <time.h>

namespace platform {
namespace {

constexpr int64_t nanosPerSecond = 1'000'000'000;
// Frames in a row that must come in under half a period before claimed vsync is not believed.
constexpr int fastFramesToDistrust = 30;

int64_t monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * nanosPerSecond + now.tv_nsec;
}

void sleepUntil(int64_t deadline) {
    const timespec when{static_cast<time_t>(deadline / nanosPerSecond),
                        static_cast<long>(deadline % nanosPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &when, nullptr) == EINTR) {
    }
}

} // namespace

FramePacer::FramePacer(int framesPerSecond, bool vsyncClaimed)
    : period_(nanosPerSecond / (framesPerSecond > 0 ? framesPerSecond : 60)), pacing_(!vsyncClaimed) {}

void FramePacer::afterSwap() {
    const int64_t now = monotonicNow();
    if (!pacing_) {
        // Swaps that wait for the display are about one period apart; these are far shorter.
        fastFrames_ = lastSwap_ && now - lastSwap_ < period_ / 2 ? fastFrames_ + 1 : 0;
        lastSwap_ = now;
        if (fastFrames_ < fastFramesToDistrust) return;
        pacing_ = true;
        Log::info("window: swaps do not wait for the display; pacing frames on the clock");
    }
    // A frame that overran its slot starts the next one now rather than rushing to catch up.
    deadline_ = deadline_ + period_ > now ? deadline_ + period_ : now;
    if (deadline_ > now) sleepUntil(deadline_);
}

} // namespace platform
