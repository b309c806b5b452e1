// The start-up scene as a player meets it: the first-run values, the privacy notice after the
// title, accepting it, and the curtain over to the home menu.

#include "game/audio/musicManager.hpp"
#include "game/audio/windowSounds.hpp"
#include "game/curtains/startUpCurtain.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/gameCurtain.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "platform/core/application.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/image.hpp"
#include "tests/support/testGame.hpp"

#include <gtest/gtest.h>

namespace {

using namespace game;
using testSupport::TestGame;

// Paths join object names with slashes, starting from the canvas. Both button paths extend the
// window's path, so renaming a parent in the scene means editing all three.
constexpr const char* privacyWindow = "Privacy Canvas/Privacy Window";
constexpr const char* acceptButton = "Privacy Canvas/Privacy Window/Inner Panel/Accept";
constexpr const char* readPolicyButton = "Privacy Canvas/Privacy Window/Inner Panel/Read Policy";

// A path that finds nothing counts as not shown, just like an object whose parent is inactive. A
// false result therefore does not prove that the object exists, which is why the first test also
// expects the same path to be shown.
bool shown(const TestGame& game, std::string_view path) {
    const platform::GameObject* object = game.find(path);
    return object && object->activeInHierarchy();
}

// The curtain object being active is not enough; its transition flag must be set as well. The
// checks run left to right, so a missing or inactive curtain gives false before the component is
// dereferenced.
bool curtainMoving(const TestGame& game) {
    const platform::GameObject* curtain = game.find("Loading Screen Canvas/Curtain");
    return curtain && curtain->activeInHierarchy() &&
           curtain->getComponent<StartUpCurtain>()->activateLoadingTransition;
}

bool inHome(TestGame& game) {
    return game.engine().activeScene().name() == homeMenuSceneName;
}

// Follows one new player from an empty store to the home menu. The steps share one clock, so
// changing an early wait moves every later check.
TEST(StartUp, FreshInstallWritesFirstRunValuesAndWaitsForTheNoticeToBeAccepted) {
    TestGame game;
    game.loadScene(initSceneName);
    game.step();
    // One frame is enough for the set-up to have run. Its status is compared with zero, because
    // any other value means done.
    EXPECT_NE(game.store().getInt(keys::newPlayerSetUpStatus), 0);
    EXPECT_EQ(game.store().getString(keys::unlockedBallSkinIds), "0,1");
    EXPECT_EQ(game.store().getInt(keys::acceptedPrivacyPolicy), 0);

    // This wait and the next bracket the moment the notice appears: still hidden after 2.3
    // seconds, shown 0.2 seconds later. A change to the title's length has to stay in that gap or
    // move both numbers.
    game.stepSeconds(2.3f);
    EXPECT_FALSE(shown(game, privacyWindow));
    game.stepSeconds(0.2f);
    EXPECT_TRUE(shown(game, privacyWindow));

    // Nothing moves on by itself.
    game.stepSeconds(10.f);
    EXPECT_TRUE(shown(game, privacyWindow));
    EXPECT_FALSE(curtainMoving(game));
    EXPECT_EQ(game.engine().activeScene().name(), initSceneName);

    // Asserted, since everything below depends on the tap having reached the button.
    ASSERT_TRUE(game.tap(acceptButton));
    // The acceptance is in the store as soon as the tap returns, well before the curtain moves, so
    // it does not depend on the scene change finishing.
    EXPECT_EQ(game.store().getInt(keys::acceptedPrivacyPolicy), 1);
    EXPECT_FALSE(curtainMoving(game));
    // The curtain waits a little after the tap: not moving at 0.5 seconds, moving by 0.65.
    game.stepSeconds(0.5f);
    EXPECT_FALSE(curtainMoving(game));
    game.stepSeconds(0.15f);
    EXPECT_TRUE(curtainMoving(game));
    EXPECT_FALSE(shown(game, privacyWindow)) << "the window has closed behind the curtain";
    ASSERT_TRUE(game.stepUntil([&] { return inHome(game); }, 2.f));
}

TEST(StartUp, AnyNonZeroAcceptanceGoesStraightToTheCurtainAfterTheTitle) {
    // The values 2 and -1 pin the test down to "not zero"; a comparison with 1 or a check for a
    // positive number would fail here.
    for (int accepted : {1, 2, -1}) {
        SCOPED_TRACE(accepted);
        TestGame game;
        writeFirstRunValues(game.store());
        // Written after the first-run values, because a player who has just been set up counts as
        // not having accepted. In the other order the acceptance could be lost.
        game.store().setInt(keys::acceptedPrivacyPolicy, accepted);
        game.loadScene(initSceneName);
        // The curtain starts in the same gap, 2.3 to 2.5 seconds, in which the notice would
        // otherwise have opened.
        game.stepSeconds(2.3f);
        EXPECT_FALSE(curtainMoving(game));
        game.stepSeconds(0.2f);
        EXPECT_TRUE(curtainMoving(game));
        EXPECT_FALSE(shown(game, privacyWindow));
        EXPECT_TRUE(game.stepUntil([&] { return inHome(game); }, 2.f));
    }
}

TEST(StartUp, ReadingTheFullPolicyOpensItsPageAndKeepsTheNoticeOpen) {
    TestGame game;
    game.setSetting("privacy_policy_url", "https://example.com/policy");
    std::vector<std::string> opened;
    // The opener is replaced so that the address is recorded in a local list. It is held
    // statically and captures that list by reference, hence the reset at the end of the test.
    platform::Application::setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    game.loadScene(initSceneName);
    // A second longer than the notice needs to appear, so the window is well open before its
    // button is tapped.
    game.stepSeconds(3.5f);
    ASSERT_TRUE(game.tap(readPolicyButton));
    game.stepSeconds(2.f);
    // Comparing the whole list also proves that one tap opens one page, not several.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/policy"});
    // Checking the button instead of the window covers the panels between them too, as each parent
    // has to be active.
    EXPECT_TRUE(shown(game, acceptButton));
    EXPECT_EQ(game.store().getInt(keys::acceptedPrivacyPolicy), 0);
    EXPECT_FALSE(curtainMoving(game));
    // The recorded list dies with this test, so an opener left in place would write to a dead
    // object when a later test opens a page.
    platform::Application::setUrlOpener(nullptr);
}

TEST(StartUp, AfterEraseDataTheFirstRunValuesAreWrittenAgainAndTheNoticeReturns) {
    TestGame game;
    writeFirstRunValues(game.store());
    // Acceptance, score and world all get values that differ from a first run, so each later check
    // can tell a real reset from a value that was already there.
    game.store().setInt(keys::acceptedPrivacyPolicy, 1);
    game.store().setInt(keys::highScore, 321);
    game.store().setInt(keys::currentWorldType, 1);
    game.store().setInt(keys::newPlayerSetUpStatus, 0); // what erase-data leaves
    game.loadScene(initSceneName);
    // The title wears the world the set-up leaves current, not the erased one.
    game.step();
    // World 0 is the expected one although 1 was saved. The check comes after a single frame, so
    // colours taken from the old world before the set-up ran would show up here.
    EXPECT_EQ(game.find("Main Camera")->getComponent<platform::Camera>()->backgroundColor,
              catalogue::worldTypes()[0].skyHorizon);
    EXPECT_EQ(game.find("Loading Screen Canvas/Curtain")->getComponent<platform::Image>()->color,
              curtainColours(0).bottom);
    game.stepSeconds(2.5f);
    EXPECT_EQ(game.store().getInt(keys::highScore), 0);
    EXPECT_TRUE(shown(game, privacyWindow));
}

// At a first start the title has its music from the first frame (the set-up writes the sound
// setting before anything reads it), and the curtain to the home menu fades it and is heard.
TEST(StartUp, AFirstStartPlaysTheMusicAtOnceAndTheCurtainFadesItWithItsSweep) {
    TestGame game;
    game.loadScene(initSceneName);
    game.step();
    // A reference is enough because the scene stays loaded until the last check; the curtain has
    // started by then but the home menu has not been waited for.
    const platform::AudioSource& music = *game.find("Music Manager")->getComponent<platform::AudioSource>();
    EXPECT_TRUE(music.isPlaying());
    const float volume = music.volume();
    // From a volume of zero no fade could be seen, and the final comparison could not hold.
    ASSERT_GT(volume, 0.f);

    game.stepSeconds(3.5f);
    ASSERT_TRUE(game.tap(acceptButton));
    ASSERT_TRUE(game.stepUntil([&] { return curtainMoving(game); }, 2.f));
    const auto* sweep = game.find("Loading Screen Canvas/Curtain")->getComponent<WindowSounds>();
    ASSERT_NE(sweep, nullptr);
    EXPECT_TRUE(sweep->audioplayer->isPlaying());
    // The comparison asks just for a lower volume, so a few frames into the fade will do.
    game.step(3);
    EXPECT_LT(music.volume(), volume);
}

} // namespace

namespace {

TEST(StartUp, TheTitleBallKeepsHoppingOnItsStand) {
    TestGame game;
    writeFirstRunValues(game.store());
    game.loadScene(initSceneName);
    const platform::GameObject& ball = *game.find("Ball Model");
    const platform::GameObject& stand = *game.find("Stand");
    // The stand's top is 0.3 above its position, and below the ball's bottom is taken 0.5 under
    // its centre. Both offsets must follow the models' sizes.
    const float standTop = stand.transform().position().y + 0.3f;
    // Skips the opening hops, so that a ball which comes to rest after a while fails the test.
    game.stepSeconds(2.f);
    // Both start far outside the ball's reach, so the first frame replaces them.
    float lowest = 100.f, highest = -100.f;
    for (int frame = 0; frame < 120; ++frame) {
        game.step();
        const float bottom = ball.transform().position().y - 0.5f;
        lowest = std::min(lowest, bottom);
        highest = std::max(highest, bottom);
    }
    // Allows a dip of 0.1 at landing; the two height limits then keep the top of the hop between
    // 0.35 and 1 above the stand.
    EXPECT_GT(lowest, standTop - 0.1f) << "never sinks into the stand";
    EXPECT_GT(highest, standTop + 0.35f) << "still hops after two seconds";
    EXPECT_LT(highest, standTop + 1.f);
}

} // namespace

namespace {

// The title's spinner turns in place: its middle stays where it is on the screen while it turns.
TEST(StartUp, TheLoadingSpinnerTurnsInPlace) {
    TestGame game;
    writeFirstRunValues(game.store());
    game.loadScene(initSceneName);
    game.step();
    const char* spinner = "Canvas/Loading Spinner";
    const std::optional<glm::vec2> before = game.screenCenterOf(spinner);
    ASSERT_TRUE(before.has_value());
    // The angle is compared without its sign, so either direction passes. A spinner that made a
    // full turn in the wait would look still, so a new speed may need a new wait.
    const float turnBefore = game.find(spinner)->transform().localEulerAngles().z;
    game.stepSeconds(0.7f);
    EXPECT_GT(std::abs(game.find(spinner)->transform().localEulerAngles().z - turnBefore), 20.f)
        << "it turns";
    const std::optional<glm::vec2> after = game.screenCenterOf(spinner);
    ASSERT_TRUE(after.has_value());
    // A pivot away from the middle would swing the centre round in a circle; half a unit leaves
    // room for rounding alone.
    EXPECT_LT(glm::distance(*before, *after), 0.5f);
}

} // namespace
