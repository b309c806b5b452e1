// The games service and the version check in the real home menu, across launches.

#include "game/saves/savedState.hpp"
#include "game/services/gamesServiceIds.hpp"
#include "game/services/gamesServiceManager.hpp"
#include "game/services/remoteSettingsManager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/testGame.hpp"

#include <gtest/gtest.h>

using namespace game;
using platform::ScriptedGamesService;

namespace {

// Given to stepSeconds(), so this is simulated time; the login button is looked at and tapped only
// after it.
constexpr float curtainGone = 3.f; // seconds until the home curtain has slid away

// One launch of the game on a given device. The store belongs to the caller and must outlive the
// launch, which is how saved state passes from one launch to the next. It is made active before
// the scene loads, so the managers already start from it.
struct HomeLaunch {
    testSupport::TestGame game;

    explicit HomeLaunch(platform::MemoryStore& device) {
        platform::Store::setActive(&device);
        game.loadScene("HomeMenuScene");
        game.stepSeconds(curtainGone);
    }
    platform::GameObject& login() const {
        platform::GameObject* section = game.find("Games Service Section");
        return section->transform().find("Login Button")->gameObject();
    }
    std::string loginLabel() const {
        return login().transform().find("Label")->gameObject().getComponent<platform::Text>()->text;
    }
    bool tapLogin() { return game.tap(pathOf(login())); }
    // Builds the slash-separated path that tap() takes by walking from the object up to its root
    // and putting each parent's name in front. The login button's path therefore ends in "Games
    // Service Section/Login Button", whatever stands above the section.
    static std::string pathOf(const platform::GameObject& object) {
        std::string path = object.name();
        for (const platform::Transform* up = object.transform().parent(); up; up = up->parent())
            path = up->gameObject().name() + "/" + path;
        return path;
    }
};

TEST(HomeMenuGamesService, OneSignInMakesLaterLaunchesSignInByThemselvesAndPostTheBest) {
    platform::MemoryStore device;
    writeFirstRunValues(device);
    device.setInt(keys::highScore, 120);
    {
        // The block ends the first launch before the second begins; only the store carries over.
        HomeLaunch first(device);
        EXPECT_EQ(first.game.gamesService().authenticateCalls(), 0)
            << "never signed in: waits for the player";
        EXPECT_EQ(first.loginLabel(), "SIGN IN");
        ASSERT_TRUE(first.tapLogin());
        ASSERT_TRUE(first.game.gamesService().completeAuthentication(true));
        first.game.step();
        EXPECT_EQ(first.loginLabel(), "SIGNED IN");
        EXPECT_EQ(first.game.gamesService().scoreReports(),
                  (std::vector<ScriptedGamesService::ScoreReport>{
                      {120, GamesServiceIds::leaderboardWorldScoresRanking()}}));
    }
    // Changed between the launches, so the second has to read the best again: a report of 120
    // there would be a stale value.
    device.setInt(keys::highScore, 150);
    {
        HomeLaunch second(device);
        EXPECT_EQ(second.game.gamesService().authenticateCalls(), 1) << "signs in by itself";
        ASSERT_TRUE(second.game.gamesService().completeAuthentication(true));
        second.game.step();
        EXPECT_EQ(second.loginLabel(), "SIGNED IN");
        EXPECT_FALSE(second.login().getComponent<platform::Button>()->interactable);
        EXPECT_EQ(second.game.gamesService().scoreReports(),
                  (std::vector<ScriptedGamesService::ScoreReport>{
                      {150, GamesServiceIds::leaderboardWorldScoresRanking()}}));
    }
}

TEST(HomeMenuVersionCheck, OnlyANewerPublishedVersionOpensTheDialog) {
    // Against 1.4, "1.4.0" is the same version because a missing part counts as 0, and "1.10" is
    // newer because 10 is greater than 4.
    for (const auto& [published, shown] : {std::pair{"1.3.9", false}, std::pair{"1.4.0", false},
                                           std::pair{"1.4.1", true}, std::pair{"1.10", true}}) {
        SCOPED_TRACE(published);
        platform::MemoryStore device;
        writeFirstRunValues(device);
        HomeLaunch home(device);
        // Set after the scene has started but before the delivery that triggers the comparison, so
        // the result does not depend on the version the build reports.
        RemoteSettingsManager::instance()->currentGameVersion = "1.4";
        home.game.remoteSettings().deliver({{"publishedGameVersion", published}});
        home.game.step();
        platform::Transform* dialog = home.game.find("New Version")->transform().find("Dialog");
        // The dialog object must exist in all four cases; "not shown" means present but inactive.
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->gameObject().activeSelf(), shown);
    }
}

} // namespace
