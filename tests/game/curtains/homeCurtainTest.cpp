// The home scene's curtain: the reveal when the home menu opens, and the sweep back over the
// screen that starts a run.

#include "game/curtains/homeCurtain.hpp"

#include "game/home/homeManager.hpp"
#include "game/scenes/home/curtain.hpp"
#include "tests/support/transitionFixture.hpp"

#include <gtest/gtest.h>

using namespace transitionTest;

namespace {

// The curtain with the home controller wired to it, as the home menu has them.
void buildHomeWithCurtain(platform::Scene& scene) {
    // The curtain is built first because the manager needs its canvas; the curtain then gets the
    // manager, so each can reach the other.
    HomeCurtainObjects parts = buildHomeCurtain(scene);
    auto& home = scene.createGameObject("Home Manager").addComponent<HomeManager>();
    home.loadingScreenCanvas = platform::Ref<platform::GameObject>(*parts.canvas);
    parts.curtain->homeManager = platform::Ref<HomeManager>(home);
}

// Shared by the tests in this file, so the fixture sets it back to zero before each use.
int initSceneBuilds = 0;

// Registers a minimal init scene before the home menu loads, so that erasing the data has a scene
// to go to and its builds can be counted.
struct HomeCurtainFixture : TransitionFixture {
    HomeCurtainFixture() {
        initSceneBuilds = 0;
        game.engine().registerScene(initSceneName, [](platform::Scene& scene) {
            ++initSceneBuilds;
            scene.createGameObject("Init Stand-in");
        });
        game.loadScene(buildHomeWithCurtain, homeMenuSceneName);
    }
    // Looks the curtain up by path on each call, so it works only while the home scene is loaded.
    HomeCurtain& curtain() const {
        return *game.find("Loading Screen Canvas/Curtain")->getComponent<HomeCurtain>();
    }
    float curtainX() const { return curtain().transform().anchoredPosition.x; }
};

TEST(HomeCurtainObjects, TheHomeMenuOpensCoveredAndTheCurtainRestsOffTheScreen) {
    HomeCurtainFixture f;
    EXPECT_EQ(f.curtainX(), 0.f);
    // The canvas switching itself off marks the end of the reveal; the curtain then lies left of
    // the screen.
    ASSERT_TRUE(f.game.stepUntil([&] { return !f.canvas().activeSelf(); }, 2.f));
    EXPECT_FALSE(f.curtain().activateLoadingTransition);
    EXPECT_EQ(f.curtainX(), f.curtain().finalPosition.x);
    EXPECT_LT(f.curtainX(), 0.f);
}

TEST(HomeCurtainObjects, PlayCoversTheScreenFromWhereItRestedThenShowsTheIconsAndLoadsTheRun) {
    HomeCurtainFixture f;
    f.game.stepSeconds(1.f);
    ASSERT_FALSE(f.canvas().activeSelf());
    // Read before the transition is activated, because activation replaces finalPosition with the
    // centre.
    const float restX = f.curtain().finalPosition.x;
    f.curtain().activateTransition("toGame");
    EXPECT_TRUE(f.canvas().activeSelf()) << "it shows its canvas when the caller did not";
    EXPECT_EQ(f.curtainX(), restX);
    EXPECT_EQ(f.curtain().finalPosition, glm::vec3(0.f));
    bool ballShown = false, spinnerShown = false;
    // The watchers are set before the first step, so an icon shown at any time in the sweep is
    // noticed, even though the scene holding it is then replaced.
    watchShown(f.game, "Loading Screen Canvas/Curtain/Loading Ball", ballShown);
    watchShown(f.game, "Loading Screen Canvas/Curtain/Loading Spinner", spinnerShown);
    f.game.step();
    EXPECT_GT(f.curtainX(), restX);
    EXPECT_FALSE(ballShown);
    // Counting builds detects the load itself; waiting on a scene name would depend on which scene
    // was current.
    const int builds = sceneBuilds;
    ASSERT_TRUE(f.game.stepUntil([&] { return sceneBuilds != builds; }, 2.f));
    EXPECT_TRUE(ballShown);
    EXPECT_TRUE(spinnerShown);
    EXPECT_EQ(f.sceneName(), gameSceneName);
}

TEST(HomeCurtainObjects, EraseCoversTheScreenThenErasesOnceAfterASecondAndStartsOver) {
    HomeCurtainFixture f;
    f.game.stepSeconds(1.f);
    f.game.store().setInt(keys::highScore, 120);
    f.curtain().activateTransition("toEraseData");
    // The flag drops when the curtain has arrived at the centre, which is where the one-second
    // wait begins.
    ASSERT_TRUE(f.game.stepUntil([&] { return !f.curtain().activateLoadingTransition; }, 2.f));
    EXPECT_EQ(f.curtainX(), 0.f);
    const float arrivedAt = platform::Time::time();
    // Still 1 on arrival: the covered screen comes first and the stored data changes only after
    // the wait.
    EXPECT_EQ(f.game.store().getInt(keys::newPlayerSetUpStatus), 1);
    ASSERT_TRUE(f.game.stepUntil([&] { return initSceneBuilds > 0; }, 3.f));
    EXPECT_NEAR(platform::Time::time() - arrivedAt, 1.f, 0.05f);
    EXPECT_EQ(f.game.store().getInt(keys::newPlayerSetUpStatus), 0);
    // Two more seconds give a repeated erase time to show itself as a second init build.
    f.game.stepSeconds(2.f);
    EXPECT_EQ(initSceneBuilds, 1);
}

} // namespace
