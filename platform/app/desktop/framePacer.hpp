#pragma once
// Keeps a window's frames at the display's rate when nothing else does. With vsync in force the
// buffer swap waits for the display and the pacer stays out of the way; where the driver refuses
// a swap interval (virtual displays, some laptops) the loop would otherwise draw as fast as it
// can and burn whole cores on a still menu. Then the pacer sleeps until the next frame is due,
// on an absolute deadline so the sleeps do not drift.
//
// A driver that claims vsync but returns from swaps far sooner than the display refreshes is
// caught too: after a short run of frames that came much too fast the pacer takes over.

#include <cstdint>

namespace platform {

class FramePacer {
  public:
    // `framesPerSecond` <= 0 means 60. `vsyncClaimed`: the driver accepted a swap interval.
    FramePacer(int framesPerSecond, bool vsyncClaimed);

    // Call once per frame after the swap: sleeps until the frame's slot has passed when pacing.
    void afterSwap();
    bool pacing() const { return pacing_; }
    int64_t periodNanoseconds() const { return period_; }

  private:
    int64_t period_;
    int64_t deadline_ = 0; // monotonic ns when the next frame may start
    int64_t lastSwap_ = 0;
    int fastFrames_ = 0; // consecutive swaps that returned in under half a period
    bool pacing_;
};

} // namespace platform
