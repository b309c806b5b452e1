// The home controller on the home menu's own panel: best score and rank, the two signals, the
// control-type choice, play, tutorial again, erase data and the back key.

#include "game/language/labelTranslator.hpp"
#include "game/language/languageTable.hpp"
#include "game/language/languages.hpp"
#include "game/scenes/rankTable.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "platform/render/camera.hpp"
#include "tests/support/homeFixture.hpp"
#include "tests/support/langFixture.hpp"

#include <gtest/gtest.h>

namespace homeTest {
namespace {

// A list one longer than the rank table gives the last rank a closing entry, so each rank is
// bounded on both sides.
TEST(RankTable, HomeThresholdsEndPastTheScoreCapAndTheFirstEarnsEveryPositiveScore) {
    const std::vector<float> home = ranks::thresholdsWithCeiling();
    ASSERT_EQ(home.size(), ranks::table.size() + 1);
    EXPECT_TRUE(std::is_sorted(home.begin(), home.end()));
    // Best scores are stored as whole numbers, so a first threshold at or below 1 lets a score of
    // 1 earn the first rank.
    EXPECT_LE(home.front(), 1.f);
    // 9,999,999 is below 2^24 and so is exact as a float. The closing entry has to be strictly
    // greater, or that score would fall outside the last rank's range.
    EXPECT_GT(home.back(), 9999999.f);
    EXPECT_EQ(ranks::names().size(), ranks::table.size());
}

// Each case gets its own fixture, so the rank saved by one score cannot affect the next. The score
// goes into the store before the visit because the menu is built from what is stored.
TEST(HomeMenu, BestScoreAndTheRankItEarns) {
    struct Case {
        int best;
        const char* shownScore;
        const char* rank; // nullptr: the rank panel is hidden
    };
    // Neighbouring cases sit on either side of a threshold: 9 is still Rookie and 10 is Novice,
    // 1999 is Demigod and 2000 is Infinity King. The four-digit and seven-digit scores also check
    // the thousands commas.
    for (const Case& c :
         {Case{0, "0", nullptr}, Case{1, "1", "Rookie"}, Case{9, "9", "Rookie"}, Case{10, "10", "Novice"},
          Case{1999, "1,999", "Demigod"}, Case{2000, "2,000", "Infinity King"},
          Case{9999999, "9,999,999", "Infinity King"}}) {
        SCOPED_TRACE(c.best);
        HomeFixture home;
        home.game.store().setInt(keys::highScore, c.best);
        home.visit();
        EXPECT_EQ(home.text(highScoreText), c.shownScore);
        // The hint and the rank panel exclude each other: exactly one of them shows, depending on
        // whether the score has earned a rank.
        EXPECT_EQ(home.shown(rankHint), c.rank == nullptr) << "the first rank to earn fills the empty half";
        if (c.rank) {
            EXPECT_TRUE(home.shown(rankPanel));
            EXPECT_EQ(home.text(rankText), c.rank);
            // Showing the menu also writes the earned rank to the store, which is what the rank-up
            // signal is compared with on a later visit.
            EXPECT_EQ(home.game.store().getString(keys::lastRank), c.rank);
        } else {
            EXPECT_FALSE(home.shown(rankPanel));
            EXPECT_FALSE(home.shown(rankUpSignal));
        }
    }
}

// One fixture serves all three visits, because the signal depends on the rank the previous visit
// left in the store.
TEST(HomeMenu, RankUpSignalShowsOncePerNewRankThenHidesItself) {
    HomeFixture home;
    home.game.store().setInt(keys::highScore, 12);
    home.visit();
    EXPECT_TRUE(home.shown(rankUpSignal)) << "the first rank after a fresh start counts as a new one";
    // Four seconds of game time are enough for the animation to run out; no tap or second visit is
    // needed to hide the signal.
    home.game.stepSeconds(4.f);
    EXPECT_FALSE(home.shown(rankUpSignal)) << "its animation ends by hiding it";

    home.visit();
    EXPECT_FALSE(home.shown(rankUpSignal)) << "same rank on the next visit";

    // A score of 30 earns Learner, which differs from the rank saved at 12, so the signal has to
    // come back.
    home.game.store().setInt(keys::highScore, 30);
    home.visit();
    EXPECT_TRUE(home.shown(rankUpSignal));
    EXPECT_EQ(home.game.store().getString(keys::lastRank), "Learner");
}

// The celebration flag works once: the visit that finds it true shows the signal and stores false,
// so the second visit finds nothing to celebrate.
TEST(HomeMenu, NewBestSignalShowsOnTheVisitAfterARecordOnly) {
    HomeFixture home;
    home.game.store().setInt(keys::highScore, 40);
    // The flag is set by hand, as no run is played here. The high score alone would not bring up
    // the signal, as the second visit shows with the same 40 stored.
    home.game.store().setString(keys::doHighScoreCelebrationInHome, savedTrue);
    home.visit();
    EXPECT_TRUE(home.shown(newBestSignal));
    EXPECT_EQ(home.game.store().getString(keys::doHighScoreCelebrationInHome), savedFalse);
    home.visit();
    EXPECT_FALSE(home.shown(newBestSignal));
}

TEST(HomeMenu, ControlTypeChoiceShowsTheSavedTypeAndSavesAChange) {
    HomeFixture home;
    // Storing 0 first fixes the starting value, so the later 1 can only come from the change made
    // through the dropdown.
    home.game.store().setInt(keys::controlType, 0);
    home.visit();
    platform::Dropdown& choice = *home.manager().controlTypeDropDown;
    EXPECT_EQ(choice.value(), 0);
    // No save call follows: setting the value must itself notify the menu, which writes the new
    // type to the store at once.
    choice.setValue(1);
    EXPECT_EQ(home.game.store().getInt(keys::controlType), 1);
    home.visit();
    // The dropdown is fetched again through the manager, since the reference above was taken
    // during the first visit.
    EXPECT_EQ(home.manager().controlTypeDropDown->value(), 1);
}

// The permission is a static flag shared by the menu and its windows. The back key is tried once
// with it false and once with it true, and only the second press may raise a quit request.
TEST(HomeMenu, BackKeyQuitsOnlyWhileNoWindowHoldsTheMenu) {
    HomeFixture home;
    home.visit();
    HomeManager::allowedToQuit = false; // what a window button does while its window is open
    // Pushing the key only queues the press; the following step runs the frame in which the menu
    // reads it.
    home.game.pushKey(platform::Key::Escape);
    home.game.step();
    EXPECT_FALSE(platform::Application::isQuitRequested());

    HomeManager::allowedToQuit = true; // the window closed
    // Opening the erase dialog does not lower the flag, so the back key still quits while this
    // dialog is up.
    ASSERT_TRUE(home.game.tap("Canvas/Home Panel/Erase Button"));
    EXPECT_TRUE(home.shown(eraseDialog)) << "the erase dialog leaves the permission alone";
    home.game.pushKey(platform::Key::Escape);
    home.game.step();
    EXPECT_TRUE(platform::Application::isQuitRequested());
    // The quit request is held statically by the application and would outlive this fixture, so it
    // is cleared before another test looks at it.
    platform::Application::clearQuitRequest();
}

// Being static, the flag keeps its value when a scene ends. Play leaves it false, so without a
// reset on arrival the back key would stay dead on the next visit.
TEST(HomeMenu, EveryVisitStartsWithQuittingAllowed) {
    HomeFixture home;
    HomeManager::allowedToQuit = false;
    home.visit();
    EXPECT_TRUE(HomeManager::allowedToQuit);
}

TEST(HomeMenu, PlayAndTutorialAgainLeaveForTheRunWithQuittingBarred) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        HomeFixture home;
        // Starting from false means that a true read after the tap can only have come from the
        // tutorial button, while Play has to leave the value as it is.
        home.game.store().setString(keys::tutorialMode, savedFalse);
        home.visit();
        ASSERT_TRUE(
            home.game.tap(tutorial ? "Canvas/Home Panel/Tutorial Button" : "Canvas/Home Panel/Play Button"));
        // This is checked before the next step: quitting is barred by the tap itself, so a back
        // key pressed while the scene is changing has no effect.
        EXPECT_FALSE(HomeManager::allowedToQuit);
        EXPECT_EQ(home.game.store().getString(keys::tutorialMode), tutorial ? savedTrue : savedFalse);
        // The tap only asks for the new scene; it becomes the active one during this step.
        home.game.step();
        EXPECT_EQ(home.game.engine().activeScene().name(), gameSceneName);
    }
}

TEST(HomeMenu, EraseDialogCancelsOrErasesAndReturnsToStartUp) {
    HomeFixture home;
    // Any non-zero score would do: it makes the 0 at the end proof that the old value is gone.
    home.game.store().setInt(keys::highScore, 77);
    home.visit();
    ASSERT_TRUE(home.game.tap("Canvas/Home Panel/Erase Button"));
    ASSERT_TRUE(home.game.tap("Canvas/Erase Dialog/Card/Cancel"));
    EXPECT_FALSE(home.shown(eraseDialog));
    // A non-zero set-up status means the store still holds an existing player, so cancelling has
    // erased nothing.
    EXPECT_NE(home.game.store().getInt(keys::newPlayerSetUpStatus), 0);

    ASSERT_TRUE(home.game.tap("Canvas/Home Panel/Erase Button"));
    ASSERT_TRUE(home.game.tap("Canvas/Erase Dialog/Card/Confirm"));
    // The two waits bracket the one-second delay: at 0.9 s the store must be untouched, and at 1.1
    // s the erase is done and the start-up scene is active.
    home.game.stepSeconds(0.9f);
    EXPECT_NE(home.game.store().getInt(keys::newPlayerSetUpStatus), 0) << "the erase waits a second";
    home.game.stepSeconds(0.2f);
    EXPECT_EQ(home.game.engine().activeScene().name(), initSceneName);
    // The start-up scene needs a frame of its own before the store is read again.
    home.game.step();
    EXPECT_EQ(home.game.store().getInt(keys::highScore), 0) << "start-up wrote the first-run values again";
}

TEST(HomeMenu, TheRateAndSocialButtonsOpenTheirLinksFromSettings) {
    struct Case {
        const char* button;
        const char* setting;
        const char* url;
    };
    for (const Case& c :
         {Case{"Rate Button", "store_page_url", "https://example.org/store/hopline"},
          Case{"Social Page 1 Button", "social_page_1_url", "https://example.org/social/one"},
          Case{"Social Page 2 Button", "social_page_2_url", "https://example.org/social/two"}}) {
        SCOPED_TRACE(c.button);
        std::vector<std::string> opened;
        // The opener records each address instead of handing it to the system. It is in place
        // before the menu is built and the button tapped.
        platform::Application::setUrlOpener([&](const std::string& url) { opened.push_back(url); });
        HomeFixture home;
        // All three settings first get a distinct unused address, then the one under test is
        // overwritten. A button wired to the wrong setting would open an unused address and fail
        // the comparison.
        for (const char* key : {"store_page_url", "social_page_1_url", "social_page_2_url"})
            home.game.setSetting(key, std::string("https://example.org/unused/") + key);
        home.game.setSetting(c.setting, c.url);
        home.visit();
        ASSERT_TRUE(home.game.tap(std::string("Canvas/Home Panel/") + c.button));
        // Comparing whole vectors also checks the count: one tap opens one link.
        EXPECT_EQ(opened, std::vector<std::string>{c.url});
        EXPECT_TRUE(HomeManager::allowedToQuit) << "a link opens no window of the menu";
        // The opener is static and its lambda refers to this iteration's vector, so it is taken
        // out before the vector goes away.
        platform::Application::setUrlOpener(nullptr);
    }
}

// The rank is saved by its identity, the same in every language: a save made in English (or before
// the names were translated) keeps its rank in any language, and the name shows translated.
TEST(HomeMenu, TheRankShowsInTheChosenLanguageAndIsSavedTheSameInEvery) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    for (const Language& entry : languages()) {
        const std::string language(entry.name);
        SCOPED_TRACE(language);
        testSupport::TestGame game;
        // The first-run values are written first so that the score, rank and language set after
        // them stand.
        writeFirstRunValues(game.store());
        game.store().setInt(keys::acceptedPrivacyPolicy, 1);
        // A score of 120 earns Master, the rank saved on the next line, so the visit finds no
        // change of rank and must not signal one.
        game.store().setInt(keys::highScore, 120);
        game.store().setString(keys::lastRank, "Master");
        game.store().setString(keys::currentLanguage, language);
        game.loadScene(homeMenuSceneName);
        game.stepSeconds(1.f); // the labels are translated half a second after the start
        // The expected name is read from the language table rather than typed here, so a newly
        // added language is covered without touching the test.
        const auto translated =
            LanguageTable(LabelTranslator::languageResource, language).find("rank.master");
        ASSERT_TRUE(translated.has_value());
        EXPECT_EQ(game.find(rankText)->getComponent<platform::Text>()->text, *translated);
        // Without this check, a table that repeated the English name would satisfy the comparison
        // above even if nothing had been translated.
        if (language != "English") {
            EXPECT_NE(*translated, "Master");
        }
        EXPECT_EQ(game.store().getString(keys::lastRank), "Master");
        EXPECT_FALSE(game.find(rankUpSignal)->activeInHierarchy()) << "the same rank as saved";

        // A change of language in the settings renames the rank in place.
        game.engine().findObjectOfType<LabelTranslator>()->updateAllTexts("German");
        game.stepSeconds(1.f);
        EXPECT_EQ(game.find(rankText)->getComponent<platform::Text>()->text,
                  LanguageTable(LabelTranslator::languageResource, "German").getString("rank.master"));

        // A new rank is saved by its identity too, and signalled.
        game.store().setInt(keys::highScore, 200);
        // The menu is loaded again because the earned rank is worked out on arrival; 200 now earns
        // Gold, while Master is still the saved rank.
        game.loadScene(homeMenuSceneName);
        // One frame is enough here, since saving the rank and raising the signal do not wait for
        // the labels to be translated.
        game.step();
        EXPECT_EQ(game.store().getString(keys::lastRank), "Gold");
        EXPECT_TRUE(game.find(rankUpSignal)->activeInHierarchy());
    }
}

} // namespace
} // namespace homeTest

namespace {

using namespace game;

// The ball on its stand is the menu's picture: on every screen shape it shows whole between the
// score card and PLAY, not behind them.
TEST(HomeMenu, TheShowcaseSitsBetweenTheScoreCardAndPlayOnEveryScreenShape) {
    // The shapes cover the reference size, a taller and a squatter portrait screen, and a
    // landscape one.
    for (const glm::ivec2 screen :
         {glm::ivec2(1080, 1920), glm::ivec2(1080, 2340), glm::ivec2(1080, 1440), glm::ivec2(1920, 1080)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        testSupport::TestGame game({.screenSize = screen});
        writeFirstRunValues(game.store());
        game.store().setInt(keys::acceptedPrivacyPolicy, 1);
        game.loadScene(homeMenuSceneName);
        game.stepSeconds(4.f); // the camera has settled
        const auto* camera = game.find("Main Camera")->getComponent<platform::Camera>();
        const glm::vec3 stand = game.find("Stand")->transform().position();
        // Gives the height on screen of a panel's top edge (side 1) or bottom edge (side -1), with
        // y growing upwards. The panel's own height is scaled by the tighter of the two screen
        // ratios to 1080 by 1920: a 1920 by 1080 screen gives min(1.78, 0.5625), so a panel 100
        // high covers 56.25 pixels, half of them on each side of its centre.
        const auto edgeOf = [&](const char* path, float side) {
            const glm::vec2 centre = *game.screenCenterOf(path);
            const float scale = std::min(float(screen.x) / 1080.f, float(screen.y) / 1920.f);
            return centre.y + side * game.find(path)->transform().sizeDelta.y * scale / 2.f;
        };
        const float cardFoot = edgeOf("Canvas/Home Panel/Score Card", -1.f);
        const float playTop = edgeOf("Canvas/Home Panel/Play Button", 1.f);
        // Three points stand for the whole showcase: one above the stand for the top of the
        // picture, and two low ones to the left and right for its foot.
        for (const glm::vec3 p : {stand + glm::vec3(0.f, 1.3f, 0.f), stand + glm::vec3(-1.1f, -0.3f, 1.1f),
                                  stand + glm::vec3(1.1f, -0.3f, 1.1f)}) {
            const float y = camera->worldToScreenPoint(p, screen).y;
            EXPECT_LT(y, cardFoot) << "under the score card";
            EXPECT_GT(y, playTop) << "behind PLAY";
        }
    }
}

} // namespace

namespace homeTest {
namespace {

// A translator's file without the PLAY entry: the button keeps its English caption, whether the
// language is the first one shown or chosen after another.
TEST(HomeMenu, ALanguageFileMissingAnEntryLeavesThatLabelInEnglish) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    // The folder supplies the test's own language file, so it has to be written before the game
    // loads the menu.
    audioLangTest::ResourceFolder folder;
    folder.writeLang("<languages><English><string name=\"home.play\">PLAY</string></English>"
                     "<Spanish><string name=\"home.play\">JUGAR</string></Spanish>"
                     "<Klingon><string name=\"home.tutorial\">ghojmoH</string></Klingon></languages>");
    testSupport::TestGame game;
    writeFirstRunValues(game.store());
    game.store().setInt(keys::acceptedPrivacyPolicy, 1);
    game.store().setString(keys::currentLanguage, "Klingon");
    game.loadScene(homeMenuSceneName);
    game.stepSeconds(1.f);
    // Looks the button up afresh on each call, so it reads the caption as it is at that moment.
    const auto caption = [&] {
        return game.find("Play Button")->getComponentInChildren<platform::Text>()->text;
    };
    EXPECT_EQ(caption(), "PLAY");
    auto* translator = game.engine().findObjectOfType<LabelTranslator>();
    translator->updateAllTexts("Spanish");
    game.stepSeconds(1.f);
    EXPECT_EQ(caption(), "JUGAR");
    // Going back from Spanish is the harder case: the label now holds JUGAR, and a missing entry
    // must bring back the English text instead of leaving the previous language's.
    translator->updateAllTexts("Klingon");
    game.stepSeconds(1.f);
    EXPECT_EQ(caption(), "PLAY");
}

} // namespace
} // namespace homeTest
