#pragma once
// The scale the 3D scene is drawn at, chosen from how long frames take: when most frames of a
// second run over the budget the scene drops one step, and it climbs back one step after a few
// seconds with room. A climb that is undone at once (the frames run long again) makes the next
// climb wait twice as long, so a scene that fits only the lower step settles there instead of
// flickering between the two. The UI is always drawn at full resolution over the scaled scene,
// so text and buttons stay sharp. Only the picture changes: nothing here reaches the game.

#include <array>
#include <string_view>

namespace platform {

class DynamicResolution {
  public:
    static constexpr std::array<float, 4> steps{1.f, 0.85f, 0.7f, 0.5f};

    struct Tuning {
        double budgetMilliseconds = 1000.0 / 60.0; // one frame of the display
        double longFactor = 1.25;                  // a frame over budget × this is long
        double windowSeconds = 1.0;                // frames are judged a window at a time
        double longShare = 0.5;                    // more long frames than this lowers the scale
        double roomShare = 0.05;                   // at most this many long frames is room
        double firstClimbSeconds = 3.0;            // room for this long climbs a step
        double longestClimbSeconds = 48.0;         // the wait after repeated failed climbs
        double forgiveSeconds = 30.0;              // a climb held this long resets the wait
        double ignoredMilliseconds = 250.0;        // longer gaps (a hidden page, a scene load) are no frames
    };

    DynamicResolution() = default;
    explicit DynamicResolution(const Tuning& tuning) : tuning_(tuning) {}

    // The `render_scale` setting: "auto" (the default) follows the frames; a step's value ("1",
    // "0.85", "0.7", "0.5") pins it there. Anything else is auto. Tests that compare pictures pin it.
    static DynamicResolution fromSetting(std::string_view value, const Tuning& tuning);
    static DynamicResolution fromSetting(std::string_view value) { return fromSetting(value, Tuning()); }
    // True for the values fromSetting() takes (the settings file is checked with it).
    static bool validSetting(std::string_view value);

    // A frame took `milliseconds` (its busy time, or the interval between frames where the work
    // is elsewhere, as in a browser's GPU process). True when the scale changed with it.
    bool frameTook(double milliseconds);

    float scale() const { return steps[static_cast<size_t>(step_)]; }
    int step() const { return step_; }
    bool pinned() const { return pinned_; }
    const Tuning& tuning() const { return tuning_; }

  private:
    void judgeWindow();

    Tuning tuning_{};
    bool pinned_ = false;
    int step_ = 0;
    double windowMilliseconds_ = 0.0;
    int windowFrames_ = 0;
    int windowLong_ = 0;
    double roomSeconds_ = 0.0;      // windows in a row with room
    double heldSeconds_ = 0.0;      // since the last change
    double climbWaitSeconds_ = 0.0; // room needed before the next climb (0: the first wait)
    bool justClimbed_ = false;      // the last change was a climb, and no window has judged it yet
    bool climbedHere_ = false;      // the step now drawn was reached by a climb
};

} // namespace platform
