// A long run steered like a careful player: every generated layout can be reached, the flights
// speed up, and the world reset passes without a seam.

#include "tests/run/runFixture.hpp"

#include <gtest/gtest.h>

using namespace runtest;

namespace {

// At each landing, turn toward the side the next group shows.
void steerForNextGroup(RunFixture& run) {
    ballBounceController& ball = run.ball();
    const boxGroupProperty* landed = ball.detectedBoxGroup.get();
    const boxGroupProperty* next = landed ? landed->boxGroupAfterThis.get() : nullptr;
    if (!next) return;
    const float x = ball.transform().position().x;
    if (next->boxGroupState == BoxGroupState::leftSideOn && x > 0.f) ball.moveBallLeftClicked();
    if (next->boxGroupState == BoxGroupState::rightSideOn && x < 0.f) ball.moveBallRightClicked();
}

TEST(LongRun, ACarefulPlayerCrossesTheWorldResetAndReachesTheFastestFlights) {
    for (uint64_t seed : {7u, 8u}) {
        RunFixture run;
        platform::Random::setSeed(seed);
        run.load();
        int resets = 0;
        run.manager().returnWorldToBegining.add(&run, [&](float) { ++resets; });
        while (run.counter().countedScore < 260) {
            ASSERT_TRUE(run.land()) << "seed " << seed;
            ASSERT_TRUE(run.manager().gameStarted)
                << "lost at " << run.counter().countedScore << ", seed " << seed;
            steerForNextGroup(run);
            ASSERT_TRUE(run.game.stepUntil([&] { return run.ball().canBounce; }, 1.f));
        }
        EXPECT_GE(resets, 2);
        EXPECT_EQ(run.groups().size(), 15u);
        EXPECT_EQ(run.counter().speedIncreasedCount, 10);
        EXPECT_NEAR(run.ball().bounceDuration, 0.35f, 1e-4f);
        EXPECT_LT(run.ball().transform().position().z, 600.f);
    }
}

} // namespace
