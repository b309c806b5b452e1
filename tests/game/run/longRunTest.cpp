// A long run steered like a careful player: every generated layout can be reached, the flights
// speed up, and the world reset passes without a seam.

#include "tests/support/runFixture.hpp"

#include <gtest/gtest.h>

using namespace runTest;

namespace {

// The side a careful player lands on in a group: the one it shows, or the one its box obstacle
// leaves clear.
BoxGroupState safeSide(const BoxGroup& g) {
    const GameObject* obstacle = g.obstacleGameObject.get();
    if (g.boxGroupState != BoxGroupState::bothSidesOn || !obstacle || !obstacle->activeSelf())
        return g.boxGroupState;
    const bool onLeft = obstacle->transform().parent() == &g.leftBox->transform();
    return onLeft ? BoxGroupState::rightSideOn : BoxGroupState::leftSideOn;
}

// At each landing, turn toward the side of the next group the ball can land on.
void steerForNextGroup(RunFixture& run) {
    BallBounceController& ball = run.ball();
    const BoxGroup* landed = ball.detectedBoxGroup.get();
    const BoxGroup* next = landed ? landed->boxGroupAfterThis.get() : nullptr;
    if (!next) return;
    const float x = ball.transform().position().x;
    const BoxGroupState side = safeSide(*next);
    if (side == BoxGroupState::leftSideOn && x > 0.f) ball.moveBallLeftClicked();
    if (side == BoxGroupState::rightSideOn && x < 0.f) ball.moveBallRightClicked();
}

TEST(LongRun, ACarefulPlayerCrossesTheWorldResetAndReachesTheFastestFlights) {
    for (uint64_t seed : {7u, 8u}) {
        RunFixture run;
        platform::Random::setSeed(seed);
        run.load();
        int resets = 0;
        run.manager().returnWorldToBeginning.add(&run, [&](float) { ++resets; });
        // A power-up's 10 points can jump a multiple of 25, so the last step may come after 250.
        while (run.counter().speedIncreasedCount < 10 || run.counter().countedScore < 260) {
            ASSERT_LT(run.counter().countedScore, 400) << "seed " << seed;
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
