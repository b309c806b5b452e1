// The harness drives scenes the way a player does: these check that a tap reaches a button
// through the real input and UI modules, and that paths find what a scene built.

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "tests/support/testGame.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testSupport::TestGame;

namespace {

// Counts the clicks on one button, two levels below a canvas. The builder and the click handler
// both capture this object, so it must stay in place while the scene can still be built or tapped.
struct ButtonScene {
    int clicks = 0;

    SceneBuilder builder() {
        return [this](Scene& scene) {
            GameObject& canvasObject = scene.createGameObject("Canvas");
            canvasObject.addComponent<Canvas>();
            GameObject& panel = scene.createGameObject("Panel", &canvasObject.transform());
            GameObject& buttonObject = scene.createGameObject("Play", &panel.transform());
            buttonObject.transform().sizeDelta = {400.f, 200.f};
            buttonObject.addComponent<Image>();
            buttonObject.addComponent<Button>().onClick.add(this, [this] { ++clicks; });
        };
    }
};

TEST(Harness, TapReachesAButtonByItsPathAndNotWhenHidden) {
    TestGame game;
    ButtonScene scene;
    game.loadScene(scene.builder());
    game.step();

    ASSERT_NE(game.find("Canvas/Panel/Play"), nullptr);
    // A bare name finds the object at whatever depth it sits, and gives the same object as the
    // full path.
    EXPECT_EQ(game.find("Play"), game.find("Canvas/Panel/Play"));
    EXPECT_EQ(game.find("Canvas/Nothing"), nullptr);

    const auto centre = game.screenCenterOf("Canvas/Panel/Play");
    ASSERT_TRUE(centre.has_value());
    // The button gets a size but no position, so it is expected in the middle of the screen: 540
    // and 960 are half of 1080 and 1920.
    EXPECT_NEAR(centre->x, 540.f, 0.5f);
    EXPECT_NEAR(centre->y, 960.f, 0.5f);

    EXPECT_TRUE(game.tap("Canvas/Panel/Play"));
    EXPECT_EQ(scene.clicks, 1);

    // Hides the parent, not the button, so this also checks that a button counts as hidden through
    // its panel. Its path then yields no point, which is why the tap goes to the centre remembered
    // from before; the count staying at 1 shows that nothing was hit.
    game.find("Canvas/Panel")->setActive(false);
    EXPECT_FALSE(game.screenCenterOf("Canvas/Panel/Play").has_value());
    game.tapAt(*centre);
    EXPECT_EQ(scene.clicks, 1);
}

TEST(Harness, StepSecondsAdvancesGameTimeInWholeFrames) {
    TestGame game;
    game.loadScene([](Scene& scene) { scene.createGameObject("Empty"); });
    game.stepSeconds(1.f);
    // One second makes 60 frames of a sixtieth each. The exact count also shows that loading the
    // scene adds no frame of its own.
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.f, 1e-4f);
}

} // namespace
