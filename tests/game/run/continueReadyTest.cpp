// After a paid continue the player sees the ball again before the run moves: it stands on the
// box it last landed on, in view, while the curtain uncovers the screen, and stays there for a
// short ready beat before its next flight.

#include "game/curtains/runCurtain.hpp"
#include "game/run/continuationOffer.hpp"
#include "platform/render/camera.hpp"
#include "tests/support/runFixture.hpp"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

using namespace runTest;

namespace {

TEST(ContinueReady, TheBallStandsOnItsBoxInViewBeforeTheCurtainOpensAndWaitsABeat) {
    RunFixture run;
    run.load();
    run.game.stepSeconds(1.f); // the opening reveal
    run.counter().setTotalICoins(400);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(run.land());
    ASSERT_TRUE(run.flyTo(0.05f));
    const glm::vec3 lastBox = run.track().transform().position();
    const float next = std::round(lastBox.z / 6.f) * 6.f + 6.f;
    BoxGroup* group = run.groupAtZ(next);
    ASSERT_NE(group, nullptr);
    group->rightBox->gameObject().setActive(false);
    group->leftBox->gameObject().setActive(false);
    ASSERT_TRUE(run.game.stepUntil(
        [&] { return run.game.find("Canvas/Continuation Menu")->activeInHierarchy(); }, 4.f));
    ASSERT_TRUE(run.game.tap("Canvas/Continuation Menu/Card/Pay To Continue"));

    auto* curtain = run.component<RunCurtain>("Loading Screen Canvas/Curtain");
    ASSERT_NE(curtain, nullptr);
    const platform::Camera* camera =
        run.game.find("Game Camera/Main Camera")->getComponent<platform::Camera>();
    const float aspect = run.game.screenSize().x / run.game.screenSize().y;
    const platform::GameObject* canvas = run.game.find("Loading Screen Canvas");
    // Sweep in until the curtain covers the screen (the ball is put back behind it).
    ASSERT_TRUE(run.game.stepUntil([&] { return curtain->transform().anchoredPosition.x < 0.f; }, 3.f));
    run.game.step();
    int uncoveringFrames = 0;
    while (canvas->activeSelf() && uncoveringFrames < 240) {
        ++uncoveringFrames;
        const glm::vec3 ball = run.ball().transform().position();
        EXPECT_TRUE(run.ball().modelShown()) << "frame " << uncoveringFrames;
        EXPECT_NEAR(ball.x, lastBox.x, 0.01f) << "frame " << uncoveringFrames;
        EXPECT_NEAR(ball.y, lastBox.y, 0.01f) << "on the box's top, frame " << uncoveringFrames;
        EXPECT_NEAR(ball.z, lastBox.z, 0.01f) << "frame " << uncoveringFrames;
        const glm::vec3 v = camera->worldToViewportPoint(ball, aspect);
        EXPECT_TRUE(v.x > 0.15f && v.x < 0.85f && v.y > 0.15f && v.y < 0.85f && v.z > 0.f)
            << "in view, frame " << uncoveringFrames << " (" << v.x << ", " << v.y << ")";
        run.game.step();
    }
    ASSERT_FALSE(canvas->activeSelf()) << "the curtain never went";
    // The ready beat: standing, then off.
    int standingFrames = 0;
    while (standingFrames < 120 && std::abs(run.ball().transform().position().z - lastBox.z) < 0.01f) {
        ++standingFrames;
        run.game.step();
    }
    EXPECT_GE(standingFrames * run.game.frameTime(), 0.3f) << "a ready beat before the flight";
    EXPECT_LE(standingFrames * run.game.frameTime(), 1.f) << "and not a wait";
    EXPECT_TRUE(run.manager().gameStarted);
    EXPECT_TRUE(run.ball().modelShown());
}

} // namespace
