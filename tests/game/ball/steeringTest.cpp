// Steering by the two buttons or by swipes, as the saved control type says.

#include "game/ball/steeringButton.hpp"
#include "game/ball/swipeSteering.hpp"
#include "platform/ui/canvasGroup.hpp"
#include "platform/ui/image.hpp"
#include "tests/support/runFixture.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace runTest;

namespace {

TEST(Steering, TheControlTypeShowsEitherTheButtonsOrTheSwipeSensor) {
    for (int controlType : {0, 1}) {
        RunFixture run(controlType);
        run.load();
        run.game.step();
        EXPECT_EQ(run.game.find("Canvas/HUD/Left Button")->activeSelf(), controlType == 1);
        EXPECT_EQ(run.game.find("Canvas/HUD/Right Button")->activeSelf(), controlType == 1);
        EXPECT_EQ(run.game.find("Canvas/Swipe Sensor")->activeSelf(), controlType == 0);
        run.game.step();
        EXPECT_EQ(run.game.find("Canvas/Swipe Sensor/Swipe Hint")->activeInHierarchy(), controlType == 0)
            << "the hint shows only in swipe mode";
    }
}

TEST(Steering, AHeldButtonSteersOnceAtThePressAndDipsItsImage) {
    RunFixture run;
    run.load();
    // The buttons are under the curtain until it has gone, late in the first flight: the press
    // comes early in the next one.
    ASSERT_TRUE(run.revealed());
    ASSERT_TRUE(run.land());
    ASSERT_TRUE(run.flyTo(0.1f));
    GameObject& button = *run.game.find("Canvas/HUD/Left Button");
    auto& joy = *button.getComponent<SteeringButton>();
    const glm::vec2 centre = *run.game.screenCenterOf("Canvas/HUD/Left Button");
    const glm::vec3 scale = button.transform().localScale();

    run.game.pressAt(centre);
    run.game.step();
    EXPECT_TRUE(joy.pressed());
    EXPECT_TRUE(run.track().pointsAreTransitioning());
    EXPECT_GT(button.transform().localScale().x, scale.x);
    run.game.step(20);
    run.game.releaseAt(centre);
    run.game.step();
    EXPECT_FALSE(joy.pressed());
    EXPECT_EQ(button.transform().localScale(), scale);
    EXPECT_FALSE(run.ball().leftMoveHeld || run.ball().rightMoveHeld) << "releasing does not steer";

    // The fade dips to its limit and comes back to the image's alpha.
    auto& image = *button.getComponent<platform::Image>();
    float lowest = image.color.a;
    for (int i = 0; i < 120; ++i) {
        run.game.step();
        lowest = std::min(lowest, image.color.a);
    }
    EXPECT_FLOAT_EQ(lowest, joy.transitionFadeLimit);
    EXPECT_FLOAT_EQ(image.color.a, joy.imageOriginalAlpha);
    EXPECT_FALSE(joy.startTransition);
}

struct SwipeCase {
    glm::vec2 move;
    int right;
    int left;
};

TEST(Steering, SwipesSteerOnceByTheirHorizontalPartBeyondTheMinimumDistance) {
    const float minimum = 0.035f * 1080.f; // 3.5 % of the test screen's width

    const SwipeCase cases[] = {
        {{minimum, 0.f}, 0, 0},       // exactly the minimum does nothing
        {{minimum + 1.f, 0.f}, 1, 0}, // one pixel more steers
        {{-200.f, 0.f}, 0, 1},        //
        {{5.f, 300.f}, 1, 0},         // mostly vertical, still a horizontal part
        {{0.f, 300.f}, 0, 0},         // purely vertical steers nowhere
    };
    for (const SwipeCase& c : cases) {
        RunFixture run(0);
        run.load();
        run.game.step();
        auto& swipe = *run.component<SwipeSteering>("Canvas/Swipe Sensor");
        ASSERT_NEAR(swipe.minimumSwipingDistance, minimum, 0.01f);
        int right = 0, left = 0;
        swipe.rightSwipedEvent.add(&run, [&] { ++right; });
        swipe.leftSwipedEvent.add(&run, [&] { ++left; });
        const glm::vec2 from{540.f, 900.f};
        run.game.swipe(from, from + c.move, 4);
        EXPECT_EQ(right, c.right) << c.move.x << "," << c.move.y;
        EXPECT_EQ(left, c.left) << c.move.x << "," << c.move.y;
        EXPECT_TRUE(swipe.canSwipe) << "lifting the finger re-arms swiping";
    }
}

TEST(Steering, OneTouchSteersOnceHoweverItWandersAndSwipesReachTheBall) {
    RunFixture run(0);
    run.load();
    ASSERT_TRUE(run.flyTo(0.1f));
    const glm::vec2 from{540.f, 900.f};
    run.game.pressAt(from);
    run.game.step();
    run.game.moveTo(from + glm::vec2(-300.f, 0.f)); // left: the ball bends toward the left box
    run.game.step();
    run.game.moveTo(from + glm::vec2(300.f, 0.f)); // then right without lifting: ignored
    run.game.step();
    run.game.releaseAt(from + glm::vec2(300.f, 0.f));
    run.game.step();
    EXPECT_FLOAT_EQ(run.track().newTrackPoints[2].x, -4.f);
    ASSERT_TRUE(run.land());
    EXPECT_FLOAT_EQ(run.ball().transform().position().x, -2.f);
}

// While the ball takes no steering the buttons look it and take no press: a press that the button
// seemed to take and that acted a flight later cost runs.
TEST(Steering, TheButtonsAreDimmedAndTakeNoPressDuringTheResumeCountdownAndAPowerUp) {
    RunFixture run;
    run.load();
    ASSERT_TRUE(run.revealed());
    ASSERT_TRUE(run.land());
    const auto dimmed = [&] {
        return run.game.find("Canvas/HUD/Left Button")->getComponent<platform::CanvasGroup>()->alpha < 0.5f;
    };
    const auto pressLeftAndSeeItTaken = [&] {
        const bool before = run.track().pointsAreTransitioning() || run.ball().leftMoveHeld;
        run.game.tap("Canvas/HUD/Left Button");
        return !before && (run.track().pointsAreTransitioning() || run.ball().leftMoveHeld);
    };
    ASSERT_TRUE(run.flyTo(0.7f)); // late in a flight: a press taken now would bend the next one
    run.game.step();
    EXPECT_FALSE(dimmed());
    ASSERT_TRUE(run.game.tap("Canvas/HUD/Pause Button"));
    ASSERT_TRUE(run.game.tap("Canvas/Pause Menu/Resume"));
    run.game.stepSeconds(1.f);
    ASSERT_TRUE(run.game.find("Canvas/Countdown")->activeSelf());
    EXPECT_TRUE(dimmed()) << "the count is on";
    EXPECT_FALSE(pressLeftAndSeeItTaken());
    ASSERT_TRUE(run.game.stepUntil([&] { return platform::Time::timeScale() > 0.f; }, 3.f));
    run.game.step();
    EXPECT_FALSE(dimmed());
    ASSERT_TRUE(run.land());
    EXPECT_NEAR(run.ball().transform().position().x, 2.f, 0.01f)
        << "the press in the count did not carry over";

    ASSERT_TRUE(run.flyTo(0.1f));
    run.pickUpPowerUp();
    run.game.step();
    EXPECT_TRUE(dimmed()) << "charged for the power-up flight";
    EXPECT_FALSE(pressLeftAndSeeItTaken());
    ASSERT_TRUE(run.land()); // the power-up flight starts
    ASSERT_TRUE(run.flyTo(0.5f));
    EXPECT_TRUE(dimmed()) << "in the power-up flight";
    ASSERT_TRUE(run.game.stepUntil([&] { return !run.ball().poweredUpModeActive(); }, 5.f));
    ASSERT_TRUE(run.flyTo(0.1f));
    EXPECT_FALSE(dimmed());
    EXPECT_TRUE(pressLeftAndSeeItTaken());
}

// The timeline a player met: resumed from a pause, a Left press 92 ms after the countdown, the
// landing, a Right press 170 ms after it. Paused at any point of a flight, the Left press bends
// that flight or (late) the next, and the Right press, early in a flight, must decide where that
// flight lands, whatever bend is under way.
TEST(Steering, ALatePressCorrectedEarlyInTheNextFlightLandsWhereTheLastPressSaid) {
    for (float pausedAt = 0.05f; pausedAt < 1.f; pausedAt += 0.05f) {
        SCOPED_TRACE("paused at progress " + std::to_string(pausedAt));
        RunFixture run;
        run.load();
        ASSERT_TRUE(run.revealed());
        ASSERT_TRUE(run.land());
        ASSERT_TRUE(run.flyTo(pausedAt));
        ASSERT_TRUE(run.game.tap("Canvas/HUD/Pause Button"));
        ASSERT_TRUE(run.game.tap("Canvas/Pause Menu/Resume"));
        ASSERT_TRUE(run.game.stepUntil([&] { return platform::Time::timeScale() > 0.f; }, 4.f));
        run.game.stepSeconds(0.092f);
        ASSERT_TRUE(run.game.tap("Canvas/HUD/Left Button"));
        ASSERT_TRUE(run.land());
        // The flight after the landing needs the right box.
        const float next = std::round(run.ball().transform().position().z / 6.f) * 6.f + 6.f;
        run.groupAtZ(next)->leftBox->gameObject().setActive(false);
        run.game.stepSeconds(0.17f);
        ASSERT_LT(run.ball().t, BallBounceController::bendsCurrentFlightBefore) << "early in the flight";
        ASSERT_TRUE(run.game.tap("Canvas/HUD/Right Button"));
        ASSERT_TRUE(run.land());
        EXPECT_TRUE(run.manager().gameStarted) << "the ball landed";
        EXPECT_NEAR(run.ball().transform().position().x, 2.f, 0.01f);
    }
}

} // namespace
