#pragma once
// Turns the real clock's frame times into frame steps of whole ticks of 1/720 s, the step the
// engine is then given. 720 is a whole multiple of the common display rates (60, 72, 90, 120,
// 144, 240 Hz), so a steady display gives one step over and over (a frame at 60 Hz is exactly
// 12 ticks); the step follows the clock, never drifting from it by more than two ticks, and
// changes only when the clock really moves away (a slow frame, another display). A run's steps
// are then a few numbers repeated, which a replay keeps in a few bytes.

#include <cstdint>

namespace platform {

class FrameClock {
  public:
    static constexpr int ticksPerSecond = 720;
    // The step for a frame that took `realSeconds` of the clock (negative or non-finite counts
    // as none). At most a third of a second: the rest of a longer stall is dropped, as the
    // engine would drop it.
    float step(double realSeconds);

  private:
    double owed_ = 0; // clock time not yet given out as steps
    int64_t lastTicks_ = 0;
};

} // namespace platform
