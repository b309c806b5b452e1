#include "platform/render/dynamicResolution.hpp"

#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

constexpr double budget = 1000.0 / 60.0;

// Feeds `seconds` of frames whose time comes from `frameMs(scale)`; returns the scale after
// each frame.
template <typename Cost>
std::vector<float> run(DynamicResolution& policy, double seconds, Cost frameMs) {
    std::vector<float> scales;
    double elapsed = 0.0;
    while (elapsed < seconds * 1000.0) {
        const double ms = frameMs(policy.scale());
        policy.frameTook(ms);
        elapsed += ms;
        scales.push_back(policy.scale());
    }
    return scales;
}

int changes(const std::vector<float>& scales) {
    int n = 0;
    for (size_t i = 1; i < scales.size(); ++i)
        n += scales[i] != scales[i - 1];
    return n;
}

TEST(DynamicResolution, FramesThatFitKeepFullScaleAndAHitchOrAGapChangesNothing) {
    DynamicResolution policy;
    int frame = 0;
    // Every tenth frame twice the budget (a hitch), and a tab away for two seconds in the middle.
    const auto scales = run(policy, 60.0, [&](float) {
        ++frame;
        if (frame == 1800) return 2000.0;
        return frame % 10 == 0 ? budget * 2.0 : budget;
    });
    EXPECT_EQ(changes(scales), 0);
    EXPECT_EQ(policy.scale(), 1.f);
}

TEST(DynamicResolution, LongFramesLowerTheScaleAStepASecondAndRoomRaisesItOnlyAfterAWait) {
    DynamicResolution policy;
    // Twice the budget whatever the scale (the time goes elsewhere): a step down each second to
    // the lowest, and there it stays.
    auto scales = run(policy, 1.05, [](float) { return budget * 2.0; });
    EXPECT_EQ(policy.scale(), 0.85f) << "one second of long frames is one step";
    scales = run(policy, 5.0, [](float) { return budget * 2.0; });
    EXPECT_EQ(policy.scale(), 0.5f);
    EXPECT_EQ(changes(scales), 2);

    // Then plenty of room: no climb before three seconds of it (judged a second at a time), then
    // one step at a time.
    scales = run(policy, 2.5, [](float) { return budget * 0.5; });
    EXPECT_EQ(changes(scales), 0) << "room for less than the wait climbs nothing";
    run(policy, 1.0, [](float) { return budget * 0.5; });
    EXPECT_EQ(policy.scale(), 0.7f);
    run(policy, 3.1, [](float) { return budget * 0.5; });
    EXPECT_EQ(policy.scale(), 0.85f);
    run(policy, 3.1, [](float) { return budget * 0.5; });
    EXPECT_EQ(policy.scale(), 1.f);
}

TEST(DynamicResolution, AScaleThatFitsOnlyOneStepDownSettlesThereInsteadOfFlickering) {
    DynamicResolution policy;
    // The scene's cost goes with its pixels: 1.0 takes 1.6 budgets, 0.85 about 1.16 (fits).
    const auto cost = [](float scale) { return budget * 1.6 * scale * scale; };
    const auto scales = run(policy, 120.0, cost);
    int atFit = 0;
    std::vector<size_t> changedAt;
    for (size_t i = 0; i < scales.size(); ++i) {
        atFit += scales[i] == 0.85f;
        if (i > 0 && scales[i] != scales[i - 1]) changedAt.push_back(i);
    }
    EXPECT_GE(atFit, static_cast<int>(scales.size() * 0.85)) << "most frames are drawn at the step that fits";
    EXPECT_LE(changedAt.size(), 12u);
    for (float s : scales)
        EXPECT_GE(s, 0.85f) << "never lower than the frames need";
    // Each climb that fails makes the next wait longer: the gaps between climbs grow.
    std::vector<size_t> climbs;
    for (size_t i : changedAt)
        if (scales[i] > scales[i - 1]) climbs.push_back(i);
    ASSERT_GE(climbs.size(), 3u);
    EXPECT_GT(climbs[2] - climbs[1], climbs[1] - climbs[0]);
}

TEST(DynamicResolution, TheSettingPinsAStepOrLeavesItToTheFrames) {
    struct Case {
        const char* value;
        bool valid;
        bool pinned;
        float scale;
    };
    const Case cases[] = {
        {"auto", true, false, 1.f},  {"1", true, true, 1.f},    {"1.0", true, true, 1.f},
        {"0.85", true, true, 0.85f}, {"0.7", true, true, 0.7f}, {"0.5", true, true, 0.5f},
        {"0.6", false, false, 1.f},  {"", false, false, 1.f},   {"0.70", false, false, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DynamicResolution::validSetting(c.value), c.valid);
        DynamicResolution policy = DynamicResolution::fromSetting(c.value);
        EXPECT_EQ(policy.pinned(), c.pinned);
        EXPECT_EQ(policy.scale(), c.scale);
        // A pinned scale ignores even the slowest frames.
        if (c.pinned) {
            EXPECT_EQ(changes(run(policy, 5.0, [](float) { return budget * 3.0; })), 0);
            EXPECT_EQ(policy.scale(), c.scale);
        }
    }
}

} // namespace
