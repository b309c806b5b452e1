// The player's way through the menus on the real scenes: a fresh install meets the privacy
// notice, the home menu appears behind its curtain, the back key respects open windows, PLAY
// starts the run, the third run end plays an advert, and erase data takes the player back to a
// fresh start.

#include "game/home/homeManager.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/rankTable.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/score/numberForms.hpp"
#include "game/shops/shop.hpp"
#include "game/shops/shopItem.hpp"
#include "platform/render/meshRenderer.hpp"
#include "platform/ui/canvasGroup.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/uiFocus.hpp"
#include "tests/support/testGame.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace game;
using testSupport::TestGame;

bool shown(const TestGame& game, std::string_view path) {
    const platform::GameObject* object = game.find(path);
    return object && object->activeInHierarchy();
}

bool inScene(TestGame& game, std::string_view name) {
    return game.engine().activeScene().name() == name;
}

// From a fresh install to a home menu that can be used: the notice accepted, the curtain gone.
void arriveHome(TestGame& game) {
    game.loadScene(initSceneName);
    ASSERT_TRUE(game.stepUntil(
        [&] { return shown(game, "Privacy Canvas/Privacy Window/Inner Panel/Accept"); }, 3.5f));
    ASSERT_TRUE(game.tap("Privacy Canvas/Privacy Window/Inner Panel/Accept"));
    ASSERT_TRUE(game.stepUntil([&] { return inScene(game, homeMenuSceneName); }, 3.f));
    // The home curtain covers the screen as the menu appears and slides away by itself.
    EXPECT_TRUE(shown(game, "Loading Screen Canvas/Curtain"));
    game.stepSeconds(1.5f);
    ASSERT_TRUE(game.screenCenterOf("Canvas/Home Panel/Play Button").has_value());
}

// Every saved key with its first-run value, as a fresh installation has them.
void expectFirstRunValues(const platform::Store& store) {
    platform::MemoryStore fresh;
    writeFirstRunValues(fresh);
    for (std::string_view key :
         {keys::newPlayerSetUpStatus, keys::soundStatus, keys::currentBallSkin, keys::iCoinsAvailable,
          keys::currentWorldType, keys::highScore, keys::playerHasLoggedInOnce, keys::numberOfGameOver,
          keys::acceptedPrivacyPolicy, keys::playCount, keys::controlType, keys::allowedToShowRating,
          keys::interstitialAdvertsPlayed})
        EXPECT_EQ(store.getInt(key), fresh.getInt(key)) << key;
    for (std::string_view key : {keys::currentLanguage, keys::unlockedBallSkinIds, keys::unlockedWorldTypeIds,
                                 keys::tutorialMode, keys::lastRank, keys::doHighScoreCelebrationInHome})
        EXPECT_EQ(store.getString(key), fresh.getString(key)) << key;
}

TEST(MenuJourney, FreshInstallAcceptsTheNoticeAndPlayStartsTheFirstRun) {
    TestGame game;
    arriveHome(game);
    EXPECT_FALSE(shown(game, "Canvas/Home Panel/Score Card/Rank Panel")) << "no rank before the first run";
    EXPECT_EQ(game.store().getString(keys::tutorialMode), savedTrue) << "the first run is the tutorial";
    ASSERT_TRUE(game.tap("Canvas/Home Panel/Play Button"));
    EXPECT_FALSE(HomeManager::allowedToQuit);
    EXPECT_TRUE(game.stepUntil([&] { return inScene(game, gameSceneName); }, 3.f));
}

// A tap on PLAY while the home curtain is still sliding away (a slow page's first frames) is
// the player's: the curtain on its way out takes no touch, so one press starts the run. Coming
// back in, it takes them all.
TEST(MenuJourney, OnePressOnPlayWhileTheCurtainStillLeavesStartsTheRun) {
    for (const float after : {0.f, 0.1f, 0.3f}) {
        SCOPED_TRACE(after);
        TestGame game;
        game.store().setInt(keys::acceptedPrivacyPolicy, 1);
        game.store().setString(keys::tutorialMode, savedFalse);
        game.loadScene(homeMenuSceneName);
        game.step();
        game.stepSeconds(after);
        const platform::GameObject* curtain = game.find("Loading Screen Canvas/Curtain");
        ASSERT_TRUE(curtain->activeInHierarchy()) << "the curtain is still on its way out";
        ASSERT_TRUE(game.tap("Canvas/Home Panel/Play Button"));
        EXPECT_FALSE(HomeManager::allowedToQuit) << "the press reached PLAY";
        // Coming back over the screen: a tap on what it covers lands on the curtain.
        EXPECT_TRUE(curtain->activeInHierarchy());
        ASSERT_TRUE(game.stepUntil([&] { return curtain->transform().anchoredPosition.x > -100.f; }, 1.f));
        ASSERT_TRUE(game.tap("Canvas/Home Panel/Settings Button"));
        EXPECT_FALSE(shown(game, "Settings Window")) << "the covering curtain took the tap";
        EXPECT_TRUE(game.stepUntil([&] { return inScene(game, gameSceneName); }, 3.f));
    }
}

TEST(MenuJourney, TheBackKeyClosesTheOpenWindowAndQuitsOnlyFromTheBareMenu) {
    TestGame game;
    arriveHome(game);
    platform::Application::clearQuitRequest();
    for (const char* button : {"Settings Button", "Skin Shop Button", "Settings Button"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(game.tap(std::string("Canvas/Home Panel/") + button));
        game.stepSeconds(1.f);
        ASSERT_FALSE(HomeManager::allowedToQuit);
        game.pushKey(platform::Key::Escape);
        game.step();
        EXPECT_FALSE(platform::Application::isQuitRequested()) << "the press closes the window";
        EXPECT_TRUE(HomeManager::allowedToQuit);
        EXPECT_TRUE(game.stepUntil(
            [&] {
                for (const char* window : {"Window Canvas/Settings Window", "Window Canvas/Ball skin shop"})
                    if (platform::GameObject* w = game.find(window); w && w->activeSelf()) return false;
                return true;
            },
            2.f))
            << "the window goes as its close button takes it";
    }
    game.pushKey(platform::Key::Escape);
    game.step();
    EXPECT_TRUE(platform::Application::isQuitRequested());
    platform::Application::clearQuitRequest();
}

TEST(MenuJourney, EraseDataReturnsToTheNoticeWithEveryKeyAtItsFirstRunValue) {
    TestGame game;
    arriveHome(game);
    game.store().setInt(keys::highScore, 420);
    game.store().setInt(keys::iCoinsAvailable, 3000);
    game.store().setString(keys::unlockedBallSkinIds, "0,1,5");
    game.store().setString(keys::lastRank, "Platinum");

    ASSERT_TRUE(game.tap("Canvas/Home Panel/Erase Button"));
    ASSERT_TRUE(game.tap("Dialog Canvas/Erase Dialog/Card/Confirm"));
    ASSERT_TRUE(game.stepUntil([&] { return inScene(game, initSceneName); }, 4.f));
    game.step();
    expectFirstRunValues(game.store());
    EXPECT_TRUE(game.stepUntil(
        [&] { return shown(game, "Privacy Canvas/Privacy Window/Inner Panel/Accept"); }, 3.5f));
}

} // namespace

namespace {

TEST(MenuScenes, LoadAndRunWithNothingMissingInTheLog) {
    for (const char* scene : {initSceneName, homeMenuSceneName}) {
        SCOPED_TRACE(scene);
        TestGame game;
        writeFirstRunValues(game.store());
        game.loadScene(scene);
        game.stepSeconds(3.f);
        for (const platform::LogEntry& entry : game.log())
            EXPECT_EQ(entry.level, platform::LogLevel::info) << entry.text;
    }
}

TEST(MenuScenes, TheNewVersionDialogOpensForANewerPublishedVersionOnly) {
    const std::string installed(platform::Application::version());
    struct Case {
        std::string published;
        bool dialog;
    };
    for (const Case& c :
         {Case{installed, false}, Case{installed + ".0", false}, Case{"999.0", true}, Case{"0.0.1", false}}) {
        SCOPED_TRACE(c.published);
        TestGame game;
        writeFirstRunValues(game.store());
        game.store().setInt(keys::acceptedPrivacyPolicy, 1);
        game.loadScene(homeMenuSceneName);
        game.step(2);
        game.remoteSettings().deliver({{"publishedGameVersion", c.published}});
        game.stepSeconds(1.f);
        EXPECT_EQ(shown(game, "Dialog Canvas/New Version/Dialog"), c.dialog);
    }
}

// How opaque an image comes out: its colour's alpha times every group alpha above it.
float drawnAlpha(const platform::GameObject& object) {
    float alpha = object.getComponent<platform::Image>()->color.a;
    for (const platform::Transform* t = &object.transform(); t; t = t->parent())
        if (const auto* group = t->gameObject().getComponent<platform::CanvasGroup>()) alpha *= group->alpha;
    return alpha;
}

std::string pathOf(const platform::Transform& t) {
    return t.parent() ? pathOf(*t.parent()) + "/" + t.gameObject().name() : t.gameObject().name();
}

// Nobody steers: the ball lands on the safe starting groups, then falls; the continuation offer
// runs out and the game-end menu opens. Returns its path.
std::string loseTheRun(TestGame& game) {
    game.stepSeconds(3.f); // past the run's first frames, in which its menus are still being hidden
    platform::GameObject* endMenu = nullptr;
    game.stepUntil(
        [&] {
            endMenu = game.find("Game End Menu");
            return endMenu && endMenu->activeInHierarchy();
        },
        90.f);
    if (!endMenu || !endMenu->activeInHierarchy()) return {};
    game.stepSeconds(2.f); // the summary counts up
    return pathOf(endMenu->transform());
}

TEST(MenuJourney, AfterARunHomeShowsItsBestScoreAndRankAndCelebratesOnce) {
    TestGame game;
    arriveHome(game);
    game.store().setString(keys::tutorialMode, savedFalse); // straight to a normal run
    ASSERT_TRUE(game.tap("Canvas/Home Panel/Play Button"));
    ASSERT_TRUE(game.stepUntil([&] { return inScene(game, gameSceneName); }, 3.f));
    // One press of the player's own (against the edge, so the ball stays on its box): a run
    // never steered makes no best.
    game.stepSeconds(3.f);
    game.pushKey(platform::Key::RightArrow);
    game.step(2);
    const std::string endMenu = loseTheRun(game);
    ASSERT_FALSE(endMenu.empty()) << "the run ends";
    EXPECT_FLOAT_EQ(drawnAlpha(*game.find(endMenu + "/Card")), 1.f)
        << "the run must not show through the card";
    const int best = game.store().getInt(keys::highScore);
    ASSERT_GT(best, 0);
    ASSERT_TRUE(game.tap(endMenu + "/Home"));
    ASSERT_TRUE(game.stepUntil([&] { return inScene(game, homeMenuSceneName); }, 10.f));
    game.step();

    const platform::Text& score =
        *game.find("Canvas/Home Panel/Score Card/High Score")->getComponent<platform::Text>();
    EXPECT_EQ(score.text, thousandsForm(best));
    std::string expectedRank;
    for (const ranks::Rank& rank : ranks::table)
        if (rank.threshold <= float(best)) expectedRank = rank.name;
    EXPECT_EQ(game.find("Canvas/Home Panel/Score Card/Rank Panel/Rank")->getComponent<platform::Text>()->text,
              expectedRank);
    EXPECT_TRUE(shown(game, "Canvas/Home Panel/New Best Signal"));
    EXPECT_TRUE(shown(game, "Canvas/Home Panel/Rank Up Signal"));

    game.loadScene(homeMenuSceneName);
    game.step();
    EXPECT_FALSE(shown(game, "Canvas/Home Panel/New Best Signal")) << "once";
    EXPECT_FALSE(shown(game, "Canvas/Home Panel/Rank Up Signal")) << "same rank";
}

// Home, a run left for home, a replayed run, and the third run end: its advert plays over the
// frozen run before the menu comes back.
TEST(MenuJourney, TheThirdRunEndPlaysAnAdvertBeforeTheMenuReturns) {
    TestGame game;
    arriveHome(game);
    game.store().setString(keys::tutorialMode, savedFalse);
    game.adverts().setReady(platform::AdvertPlacements::interstitial, true);
    const char* const leaveBy[] = {"Home", "Replay", "Home"};
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        if (run != 3) {
            ASSERT_TRUE(game.tap("Canvas/Home Panel/Play Button"));
            ASSERT_TRUE(game.stepUntil([&] { return inScene(game, gameSceneName); }, 3.f));
        }
        const std::string endMenu = loseTheRun(game);
        ASSERT_FALSE(endMenu.empty()) << "the run ends";
        EXPECT_TRUE(game.adverts().shows().empty());
        ASSERT_TRUE(game.tap(endMenu + "/" + leaveBy[run - 1]));
        if (run == 1) {
            ASSERT_TRUE(game.stepUntil([&] { return inScene(game, homeMenuSceneName); }, 10.f));
            game.stepSeconds(1.5f); // the curtain leaves
        } else if (run == 2) {
            // The replay builds the run afresh: the old menu goes with the old scene.
            const platform::Ref<platform::GameObject> oldMenu(game.find(endMenu));
            ASSERT_TRUE(game.stepUntil([&] { return !oldMenu; }, 10.f));
            game.stepSeconds(1.5f); // the curtain reveals the new run
        }
    }
    ASSERT_TRUE(game.stepUntil([&] { return game.adverts().showing().has_value(); }, 10.f));
    EXPECT_EQ(game.adverts().shows(),
              std::vector<std::string>{std::string(platform::AdvertPlacements::interstitial)});
    game.stepSeconds(1.f);
    EXPECT_TRUE(inScene(game, gameSceneName)) << "the menu waits for the advert";
    ASSERT_TRUE(game.adverts().completeShow(platform::AdvertResult::finished));
    ASSERT_TRUE(game.stepUntil([&] { return inScene(game, homeMenuSceneName); }, 5.f));
    EXPECT_EQ(game.store().getInt(keys::playCount), 1) << "the next cycle starts";
}

TEST(MenuJourney, ASkinBoughtWithExactlyItsPriceIsChosenAndWornInTheNextRun) {
    TestGame game;
    arriveHome(game);
    const int price = catalogue::ballSkins()[2].price;
    game.store().setInt(keys::iCoinsAvailable, price);
    game.store().setString(keys::tutorialMode, savedFalse);
    game.loadScene(homeMenuSceneName);
    game.stepSeconds(1.5f); // the curtain leaves

    ASSERT_TRUE(game.tap("Canvas/Home Panel/Skin Shop Button"));
    ShopItem* item = nullptr;
    ASSERT_TRUE(game.stepUntil(
        [&] {
            for (ShopItem* candidate : game.engine().findObjectsOfType<ShopItem>())
                if (candidate->itemId == 2 && candidate->shop->gameObject().name() == "Ball skin shop")
                    item = candidate;
            return item != nullptr;
        },
        2.f));
    game.stepSeconds(0.5f);
    ASSERT_TRUE(game.tap(pathOf(item->transform())));
    const Shop& shop = *item->shop;
    ASSERT_TRUE(game.stepUntil([&] { return shop.purchaseDialog->activeInHierarchy(); }, 1.f));
    game.stepSeconds(0.5f);
    ASSERT_TRUE(game.tap(pathOf(*shop.purchaseDialog->transform().find("Card/Buy"))));
    EXPECT_EQ(game.store().getInt(keys::iCoinsAvailable), 0);
    EXPECT_EQ(game.store().getInt(keys::currentBallSkin), 2);

    game.loadScene(gameSceneName);
    game.step();
    const platform::GameObject& ball = *game.find("Ball");
    const auto* look = ball.getComponentInChildren<platform::MeshRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->material().color, catalogue::ballSkins()[2].look.color);
}

TEST(MenuScenes, TheControlTypeChoiceSpeaksTheChosenLanguage) {
    TestGame game;
    writeFirstRunValues(game.store());
    game.store().setString(keys::currentLanguage, "Spanish");
    game.loadScene(homeMenuSceneName);
    game.stepSeconds(1.f); // the labels are translated half a second after the start
    const auto& choice =
        *game.find("Canvas/Home Panel/Control Type/Choice")->getComponent<platform::Dropdown>();
    EXPECT_EQ(choice.options, (std::vector<std::string>{"DESLIZAR", "BOTONES"}));
    EXPECT_EQ(choice.captionText->text, "BOTONES");
}

} // namespace

// A pad's walk: the d-pad (PadDown) moves a focus over what can be tapped, A (Return) taps it.
TEST(MenuJourney, APadWalksTheHomeMenuToPlayAndStartsTheRun) {
    TestGame game;
    arriveHome(game);
    std::vector<std::string> visited;
    for (int i = 0; i < 30; ++i) {
        game.pushKey(platform::Key::PadDown);
        game.step();
        const platform::GameObject* focused = platform::UiFocus::focused();
        ASSERT_NE(focused, nullptr);
        if (!visited.empty() && focused->name() == visited.front()) break; // came round
        visited.push_back(focused->name());
    }
    for (const char* name : {"Play Button", "Settings Button", "Skin Shop Button"})
        EXPECT_NE(std::find(visited.begin(), visited.end(), name), visited.end()) << name;
    while (platform::UiFocus::focused()->name() != "Play Button") {
        game.pushKey(platform::Key::PadDown);
        game.step();
    }
    game.pushKey(platform::Key::Return);
    game.step();
    EXPECT_TRUE(game.stepUntil([&] { return inScene(game, gameSceneName); }, 3.f));
}
