// The desktop keys in a run: Left/A and Right/D steer as the buttons do (with the buttons, or
// straight to the ball in swipe mode), and Escape or P pause and resume; nothing steers under the
// pause menu.

#include "game/ball/steeringButton.hpp"
#include "tests/support/runFixture.hpp"

#include <gtest/gtest.h>

using namespace runTest;
using platform::Key;

namespace {

TEST(SteeringKeys, LeftRightAndTheLettersSteerAsTheButtonsInEitherControlType) {
    struct Case {
        int controlType;
        Key key;
        float endX; // the flight's end after the press, from the right box
    };
    const Case cases[] = {{1, Key::LeftArrow, -2.f}, {1, Key::A, -2.f}, {0, Key::LeftArrow, -2.f},
                          {0, Key::A, -2.f},         {1, Key::D, 2.f},  {0, Key::RightArrow, 2.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "control type " << c.controlType << ", key " << int(c.key));
        RunFixture run(c.controlType);
        run.load();
        ASSERT_TRUE(run.revealed());
        ASSERT_TRUE(run.land());
        ASSERT_TRUE(run.flyTo(0.1f));
        ASSERT_NEAR(run.track().getPoint(1.f).x, 2.f, 0.01f) << "the first flights keep to the right";
        run.game.pushKey(c.key);
        run.game.step();
        if (c.controlType == 1) {
            const char* path = c.endX < 0.f ? "Canvas/HUD/Left Button" : "Canvas/HUD/Right Button";
            auto* button = run.game.find(path)->getComponent<SteeringButton>();
            EXPECT_TRUE(button->pressed()) << "the button shows the press";
            run.game.step();
            EXPECT_FALSE(button->pressed()) << "and lets go in the next frame";
        }
        ASSERT_TRUE(run.land());
        EXPECT_NEAR(run.ball().transform().position().x, c.endX, 0.01f);
    }
}

TEST(SteeringKeys, EscapeAndPPauseAndResumeAndTheArrowsDoNothingUnderThePause) {
    for (Key key : {Key::Escape, Key::P}) {
        RunFixture run;
        run.load();
        ASSERT_TRUE(run.revealed());
        ASSERT_TRUE(run.flyTo(0.1f));
        run.game.pushKey(key);
        run.game.step();
        EXPECT_TRUE(RunManager::gameIsPaused);
        EXPECT_TRUE(run.game.find("Canvas/Pause Menu")->activeSelf());
        run.game.pushKey(Key::LeftArrow);
        run.game.step();
        EXPECT_FALSE(run.track().pointsAreTransitioning()) << "no steering under the pause menu";
        run.game.pushKey(key);
        run.game.step();
        EXPECT_FALSE(run.game.find("Canvas/Pause Menu")->activeSelf());
        EXPECT_TRUE(run.game.stepUntil([] { return platform::Time::timeScale() > 0.f; }, 4.f))
            << "resumed, through the countdown";
    }
}

} // namespace
