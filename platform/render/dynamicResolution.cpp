/*
 * Steps the 3D scene's resolution down when frames run long and back up when there is room. Frame
 * times add up in frameTook() until they fill a window; judgeWindow() then weighs the share of
 * long frames, empties the window and moves by at most one step. A higher step index means a
 * smaller picture. A pinned policy ignores frame times, so its step stays put.
 */
#include "platform/render/dynamicResolution.hpp"

#include "platform/core/log.hpp"

#include <algorithm>
#include <iterator>
#include <string>

namespace platform {

namespace {

// The steps as a settings file writes them, in the order of DynamicResolution::steps.
constexpr std::string_view stepNames[] = {"1", "0.85", "0.7", "0.5"};
static_assert(std::size(stepNames) == DynamicResolution::steps.size());

// Matches exact spellings only: "0.50" gives -1, as "auto" does.
int pinnedStep(std::string_view value) {
    if (value == "1.0") return 0;
    for (size_t i = 0; i < std::size(stepNames); ++i)
        if (value == stepNames[i]) return static_cast<int>(i);
    return -1;
}

} // namespace

DynamicResolution DynamicResolution::fromSetting(std::string_view value, const Tuning& tuning) {
    DynamicResolution policy(tuning);
    if (const int step = pinnedStep(value); step >= 0) {
        policy.pinned_ = true;
        policy.step_ = step;
    }
    return policy;
}

bool DynamicResolution::validSetting(std::string_view value) {
    return value == "auto" || pinnedStep(value) >= 0;
}

bool DynamicResolution::frameTook(double milliseconds) {
    // The negated comparison also turns away NaN, which would spoil the sums.
    if (pinned_ || !(milliseconds >= 0.0) || milliseconds >= tuning_.ignoredMilliseconds) return false;
    windowMilliseconds_ += milliseconds;
    ++windowFrames_;
    // With the default tuning, a frame is long above 16.67 × 1.25, about 20.8 ms.
    if (milliseconds > tuning_.budgetMilliseconds * tuning_.longFactor) ++windowLong_;
    if (windowMilliseconds_ < tuning_.windowSeconds * 1000.0) return false;
    const int before = step_;
    judgeWindow();
    if (step_ == before) return false;
    Log::info("render: the 3D scene is drawn at " + std::to_string(static_cast<int>(scale() * 100.f + 0.5f)) +
              " % of the screen's resolution" + (step_ > before ? " (frames ran long)" : ""));
    return true;
}

void DynamicResolution::judgeWindow() {
    const double seconds = windowMilliseconds_ / 1000.0;
    const double longShare = static_cast<double>(windowLong_) / std::max(windowFrames_, 1);
    windowMilliseconds_ = 0.0;
    windowFrames_ = 0;
    windowLong_ = 0;
    // Only the first window after a climb can count that climb as failed.
    const bool climbJudged = justClimbed_;
    justClimbed_ = false;
    const int lowest = static_cast<int>(steps.size()) - 1;
    if (climbWaitSeconds_ <= 0.0) climbWaitSeconds_ = tuning_.firstClimbSeconds;

    if (longShare > tuning_.longShare) {
        roomSeconds_ = 0.0;
        if (step_ == lowest) return;
        // Back down straight after a climb: that step does not fit, so try it less often.
        if (climbJudged) climbWaitSeconds_ = std::min(climbWaitSeconds_ * 2.0, tuning_.longestClimbSeconds);
        ++step_;
        heldSeconds_ = 0.0;
        climbedHere_ = false;
        return;
    }
    heldSeconds_ += seconds;
    // A climb that has held for a good while was a success: the next one need not wait long.
    if (climbedHere_ && heldSeconds_ >= tuning_.forgiveSeconds) climbWaitSeconds_ = tuning_.firstClimbSeconds;
    // Between the two shares the step holds, but the wait for room starts over.
    if (longShare > tuning_.roomShare) {
        roomSeconds_ = 0.0;
        return;
    }
    roomSeconds_ += seconds;
    // By default three roomy windows in a row, each at least 1 s, reach the first wait of 3 s.
    if (step_ > 0 && roomSeconds_ >= climbWaitSeconds_) {
        --step_;
        roomSeconds_ = 0.0;
        heldSeconds_ = 0.0;
        justClimbed_ = true;
        climbedHere_ = true;
    }
}

} // namespace platform
