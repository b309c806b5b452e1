#pragma once
// The engine's clocks, read anywhere. The engine advances them at the start of every frame:
// unscaledDeltaTime is the real frame time capped at 1/3 s, deltaTime is that times timeScale.
// Inside fixedUpdate (and the physics step) deltaTime reads the fixed step, 0.02 s.

#include <cstdint>

namespace platform {

class Time {
  public:
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : float(deltaTime_); }
    static float unscaledDeltaTime() { return float(unscaledDeltaTime_); }
    // Seconds of game time (scaled) and of real time since the engine started.
    static float time() { return float(time_); }
    static float unscaledTime() { return float(unscaledTime_); }
    static double timeAsDouble() { return time_; }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    // Negative scales are taken as 0 (frozen).
    static void setTimeScale(float scale) { timeScale_ = scale > 0.f ? scale : 0.f; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static int64_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

    // While held, the countdowns that close a choice on their own (an offer's seconds, an
    // advert's length) stand still; everything else runs on. Only the browser tests' hook holds
    // them, so a starved test machine can tap what it sees before it goes away.
    static bool countdownsHeld() { return countdownsHeld_; }
    static void holdCountdowns(bool held) { countdownsHeld_ = held; }
    // `seconds` as such a countdown advances by them this frame: none while countdowns are held.
    static float countdownStep(float seconds) { return countdownsHeld_ ? 0.f : seconds; }

    static constexpr float maximumDeltaTime = 1.f / 3.f;

  private:
    friend class Engine;
    static void reset();

    static inline double deltaTime_ = 0;
    static inline double unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float timeScale_ = 1.f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline bool countdownsHeld_ = false;
};

} // namespace platform
