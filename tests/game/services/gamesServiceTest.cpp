// Signing in to the games service from the home section, automatic sign-in on later launches,
// the best score on the leaderboard, and the service's two screens.

#include "game/language/labelTranslator.hpp"
#include "game/services/gamesServiceIds.hpp"
#include "platform/core/textUtil.hpp"
#include "platform/services/localGamesService.hpp"
#include "platform/services/services.hpp"
#include "platform/store/store.hpp"
#include "tests/support/langFixture.hpp"
#include "tests/support/servicesScene.hpp"

#include <gtest/gtest.h>
#include <set>

using namespace servicesTest;
using platform::LogLevel;
using platform::ScriptedGamesService;

namespace {

// Read from the settings at each call, so the expected reports follow the identifier in force and
// no test repeats its value.
std::string leaderboardId() {
    return GamesServiceIds::leaderboardWorldScoresRanking();
}

TEST(GamesService, FirstLaunchWaitsForThePlayerToSignIn) {
    ServicesScene home;
    home.load();
    home.game.step(5);
    // The store holds no earlier sign-in, so starting the manager must not call the service.
    EXPECT_EQ(home.game.gamesService().authenticateCalls(), 0);
    // True although the service was never called: the flag tells that the start-up step has been
    // dealt with, not that a request was sent.
    EXPECT_TRUE(home.manager().signInAttempted);
    EXPECT_EQ(home.loginLabel(), "SIGN IN");
    EXPECT_TRUE(home.loginInteractable());
    EXPECT_FALSE(home.loadingIconShown());
    EXPECT_TRUE(home.game.gamesService().scoreReports().empty());
}

TEST(GamesService, OneSignInMakesLaterLaunchesSignInByThemselvesAndPostTheBest) {
    // Declared outside both blocks so that it outlives the two scenes; the saved sign-in flag in
    // it is what links the first launch to the second.
    platform::MemoryStore kept; // the device's saved state across two launches
    {
        ServicesScene home;
        // Made active before load(), so that the managers created with the scene read and write
        // this store and the second launch finds what they saved.
        platform::Store::setActive(&kept);
        writeFirstRunValues(kept);
        kept.setInt(keys::highScore, 42);
        home.load();
        // The tap only sends the request. The scripted service leaves it unanswered until
        // completeAuthentication() is called, which lets the next two checks see the state in
        // between.
        ASSERT_TRUE(home.game.tap(loginPath));
        EXPECT_FALSE(home.loginInteractable()) << "not pressable while signing in";
        EXPECT_TRUE(home.loadingIconShown());
        ASSERT_TRUE(home.game.gamesService().completeAuthentication(true));
        // The label, button and icon are read after a frame has run, so that the scene has had
        // time to take up the answer.
        home.game.step();
        // This saved 1 is what makes the second launch sign in without a tap.
        EXPECT_EQ(kept.getInt(keys::playerHasLoggedInOnce), 1);
        EXPECT_EQ(home.loginLabel(), "SIGNED IN");
        EXPECT_FALSE(home.loginInteractable());
        EXPECT_FALSE(home.loadingIconShown());
        // Comparing the whole list checks the score and the board, and also that the best was
        // posted once and not twice.
        EXPECT_EQ(home.game.gamesService().scoreReports(),
                  (std::vector<ScriptedGamesService::ScoreReport>{{42, leaderboardId()}}));
    }
    {
        ServicesScene home; // a new process: the service starts signed out
        platform::Store::setActive(&kept);
        // A best different from the 42 of the first launch, so a report of the old value would
        // show.
        kept.setInt(keys::highScore, 57);
        home.load();
        // Checked before any further step or tap: the request has to come out of loading the
        // scene.
        EXPECT_EQ(home.game.gamesService().authenticateCalls(), 1) << "signs in at start by itself";
        EXPECT_TRUE(home.game.logged(LogLevel::info, "Trying to connect to Social network..."));
        home.game.step(3);
        // Three frames pass with the request still open; a manager that posted without waiting for
        // the answer would have a report listed by now.
        EXPECT_TRUE(home.game.gamesService().scoreReports().empty()) << "waits for the sign-in";
        EXPECT_TRUE(home.loadingIconShown());
        EXPECT_FALSE(home.loginInteractable()) << "no second sign-in while one is under way";
        ASSERT_TRUE(home.game.gamesService().completeAuthentication(true));
        home.game.step();
        EXPECT_EQ(home.loginLabel(), "SIGNED IN");
        EXPECT_FALSE(home.loginInteractable());
        EXPECT_EQ(home.game.gamesService().scoreReports(),
                  (std::vector<ScriptedGamesService::ScoreReport>{{57, leaderboardId()}}));
    }
}

TEST(GamesService, AFailedSignInAtStartLeavesTheLoginButtonUsable) {
    ServicesScene home;
    // Stands for a successful sign-in at an earlier launch. It has to be saved before load(),
    // because the decision to sign in is made at start.
    home.game.store().setInt(keys::playerHasLoggedInOnce, 1);
    home.load();
    ASSERT_TRUE(home.game.gamesService().completeAuthentication(false));
    home.game.step();
    EXPECT_EQ(home.loginLabel(), "SIGN IN");
    EXPECT_TRUE(home.loginInteractable());
    EXPECT_FALSE(home.loadingIconShown());
    // A failure does not take back the saved flag. Clearing it would turn one bad connection into
    // a return to signing in by hand.
    EXPECT_EQ(home.game.store().getInt(keys::playerHasLoggedInOnce), 1) << "tries again at the next launch";
}

TEST(GamesService, EveryHomeVisitWhileSignedInPostsTheBestEvenZero) {
    ServicesScene home;
    // Signed in before the scene loads, so the manager finds the service ready and has no request
    // to make.
    home.game.gamesService().setSignedIn(true);
    home.load();
    EXPECT_EQ(home.game.gamesService().authenticateCalls(), 0) << "already signed in";
    home.game.loadScene(buildServicesScene, "ServicesScene"); // the next visit
    home.game.step();
    // One report for each of the two visits. Nothing has saved a best score, so both carry 0: zero
    // is posted like any other score and does not mean "nothing to report".
    EXPECT_EQ(home.game.gamesService().scoreReports(),
              (std::vector<ScriptedGamesService::ScoreReport>{{0, leaderboardId()}, {0, leaderboardId()}}));
    // Both reports are still waiting for an answer, so one can be accepted and the other refused;
    // the log line has to carry the result of each.
    home.game.gamesService().completeReport(true);
    home.game.gamesService().completeReport(false);
    EXPECT_TRUE(home.game.logged(LogLevel::info, "Reported score to leaderboard: True"));
    EXPECT_TRUE(home.game.logged(LogLevel::info, "Reported score to leaderboard: False"));
}

TEST(GamesService, AFailedSignInLeavesTheLoginButtonUsable) {
    ServicesScene home;
    home.load();
    ASSERT_TRUE(home.game.tap(loginPath));
    ASSERT_TRUE(home.game.gamesService().completeAuthentication(false));
    home.game.step();
    EXPECT_TRUE(home.game.logged(LogLevel::info, "Could not connect to Social Network."));
    EXPECT_EQ(home.loginLabel(), "SIGN IN");
    EXPECT_TRUE(home.loginInteractable());
    EXPECT_FALSE(home.loadingIconShown());
    // Only a successful sign-in is remembered, so after this failure the next launch waits for the
    // player again.
    EXPECT_EQ(home.game.store().getInt(keys::playerHasLoggedInOnce), 0);
    EXPECT_TRUE(home.game.gamesService().scoreReports().empty());

    ASSERT_TRUE(home.game.tap(loginPath)) << "no automatic retry; the player tries again";
    // One call for the first tap and one for this tap; a higher number would mean that the manager
    // had retried by itself.
    EXPECT_EQ(home.game.gamesService().authenticateCalls(), 2);
}

TEST(GamesService, AViewButtonWhileSignedOutSignsInFirstAndOpensOnlyOnSuccess) {
    struct Case {
        const char* button;
        bool signInWorks;
        int achievementsShown;
        int leaderboardShown;
    };
    // Both buttons with both outcomes. The expected counts also show that the screen which was not
    // asked for stays closed: achievements with a working sign-in gives 1 and 0, the leaderboard 0
    // and 1, a failure 0 and 0.
    for (const Case& c : {Case{achievementsPath, true, 1, 0}, Case{leaderboardPath, true, 0, 1},
                          Case{achievementsPath, false, 0, 0}, Case{leaderboardPath, false, 0, 0}}) {
        SCOPED_TRACE(std::string(c.button) + (c.signInWorks ? ", sign-in works" : ", sign-in fails"));
        ServicesScene home;
        home.load();
        ASSERT_TRUE(home.game.tap(c.button));
        // The tap itself still lands on the button, so it returns true; that it is ignored shows
        // in the count of calls, which stays at 1.
        ASSERT_TRUE(home.game.tap(c.button)) << "a second press while handling is ignored";
        EXPECT_EQ(home.game.gamesService().authenticateCalls(), 1);
        EXPECT_TRUE(home.loadingIconShown());
        ASSERT_TRUE(home.game.gamesService().completeAuthentication(c.signInWorks));
        home.game.step();
        EXPECT_EQ(home.game.gamesService().achievementsShown(), c.achievementsShown);
        EXPECT_EQ(home.game.gamesService().leaderboardShown(), c.leaderboardShown);
        // The login button ends up opposite to the outcome: disabled once signed in, usable again
        // after a failure.
        EXPECT_EQ(home.loginInteractable(), !c.signInWorks);
        EXPECT_EQ(home.game.logged(LogLevel::warning, "Connection Error! Could not login to Social Network."),
                  !c.signInWorks);
        // The connected flag must equal the outcome in both directions, so a failed sign-in may
        // not leave it set.
        EXPECT_FALSE(home.manager().isConnected != c.signInWorks);
        // While this flag is set further presses are ignored, so it has to be cleared after a
        // failure as well as after a success. Left set, it would make both view buttons dead for
        // the rest of the visit.
        EXPECT_FALSE(home.game.find(sectionPath)->getComponent<GamesServiceMenu>()->handlingProcess);
    }
}

TEST(GamesService, AViewButtonWhileSignedInOpensAtOnce) {
    ServicesScene home;
    home.game.gamesService().setSignedIn(true);
    home.load();
    ASSERT_TRUE(home.game.tap(leaderboardPath));
    // A second screen straight after the first: the first press must have ended its handling at
    // once, otherwise this one would be dropped.
    ASSERT_TRUE(home.game.tap(achievementsPath));
    EXPECT_EQ(home.game.gamesService().leaderboardShown(), 1);
    EXPECT_EQ(home.game.gamesService().achievementsShown(), 1);
    EXPECT_EQ(home.game.gamesService().authenticateCalls(), 0);
}

TEST(GamesService, TheLoginLabelSpeaksTheChosenLanguageInBothStatesAndAcrossChanges) {
    // Takes the expected wording from the language resource itself, so the test does not break
    // when a translation is reworded.
    auto text = [](const char* language, const char* key) {
        return LanguageTable(LabelTranslator::languageResource, language).getString(key);
    };
    // Were the Spanish text the same as the English one, the checks below would also pass for a
    // label that is never translated, so the test stops here instead.
    ASSERT_NE(text("Spanish", "gamesService.signedIn"), "SIGNED IN") << "needs a translated resource";
    ServicesScene home;
    home.game.store().setString(keys::currentLanguage, "Spanish");
    home.game.loadScene(
        [](platform::Scene& scene) {
            // The services scene is built first because the translator collects the labels found
            // under "Canvas", which has to exist by then.
            buildServicesScene(scene);
            auto& texts = scene.createGameObject("UI Texts").addComponent<LabelTranslator>();
            for (platform::GameObject* root : scene.rootObjects())
                if (root->name() == "Canvas") texts.addTranslatedLabelsUnder(root->transform());
        },
        "ServicesScene");
    // The translator is given 0.6 seconds before the label is read, both here and after the change
    // to German.
    home.game.stepSeconds(0.6f);
    EXPECT_EQ(home.loginLabel(), text("Spanish", "gamesService.signIn"));

    ASSERT_TRUE(home.game.tap(loginPath));
    home.game.gamesService().completeAuthentication(true);
    home.game.step();
    EXPECT_EQ(home.loginLabel(), text("Spanish", "gamesService.signedIn"));

    // The change comes while signed in. A translator that rewrote the label with the text it was
    // first built with would bring back the German "sign in" here.
    home.game.find("UI Texts")->getComponent<LabelTranslator>()->updateAllTexts("German");
    home.game.stepSeconds(0.6f);
    EXPECT_EQ(home.loginLabel(), text("German", "gamesService.signedIn")) << "still the signed-in text";
}

TEST(GamesService, TheLocalServiceScreensNameWhatEachAchievementAsks) {
    ServicesScene home;
    platform::LocalGamesService local(platform::Settings::active());
    // Registered by address, so the pointer is cleared at the end of the test, before the local
    // service goes out of scope.
    platform::Services::setGamesService(&local);
    home.load();
    local.showAchievementsUI();
    home.game.step();
    // Looks for a label whose whole text matches; a title that is only part of a longer text does
    // not count.
    auto shown = [&](std::string_view text) {
        for (const platform::Text* label : home.game.engine().findObjectsOfType<platform::Text>())
            if (label->text == text) return true;
        return false;
    };
    for (const char* title : {"Reach Novice", "Reach Infinity King", "First game over", "Hold 100 iCoins"})
        EXPECT_TRUE(shown(title)) << title;
    // The identifier appearing as text would mean that a row was labelled with its key instead of
    // the achievement's description.
    EXPECT_FALSE(shown(GamesServiceIds::achievementNoviceRank())) << "no bare identifiers";
    local.showLeaderboardUI();
    home.game.step();
    EXPECT_TRUE(shown("Best scores"));
    platform::Services::setGamesService(nullptr);
}

// The service's screens speak the saved language, chosen after the manager was made, and leave
// off the achievements nothing in the game earns.
TEST(GamesService, TheLocalServiceScreensSpeakTheSavedLanguageAndListOnlyWhatCanBeEarned) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    ServicesScene home;
    platform::LocalGamesService local(platform::Settings::active());
    platform::Services::setGamesService(&local);
    home.load();
    // Saved after load(), so a manager or service that noted the language when it was made would
    // still show English.
    home.game.store().setString(keys::currentLanguage, "German");
    // Set by hand so that the board opens directly; otherwise the call below would first go
    // through a sign-in.
    home.manager().isConnected = true;
    home.manager().viewAchievementsBoard();
    home.game.step();
    auto shown = [&](std::string_view text) {
        for (const platform::Text* label : home.game.engine().findObjectsOfType<platform::Text>())
            if (label->text == text) return true;
        return false;
    };
    const auto german = [](const char* key) {
        return LanguageTable(LabelTranslator::languageResource, "German").getString(key);
    };
    EXPECT_TRUE(shown(german("services.achievements")));
    // The rank's own name is translated too and then put into the translated sentence, the way the
    // English title reads "Reach Novice". Translating only the sentence would fail here.
    EXPECT_TRUE(shown(platform::fillIn(german("services.reachRank"), {german("rank.novice")})));
    EXPECT_TRUE(shown(german("services.firstGameOver")));
    EXPECT_TRUE(shown(german("services.close")));
    EXPECT_FALSE(shown("Achievements"));
    // Rows are named after the identifier from the settings, so each key is turned into its
    // identifier before the lookup, and finding nothing means that the row was left out.
    for (const char* unearnable : {"achievement_icoin_merchant", "achievement_treasurer"})
        EXPECT_EQ(home.game.find("LocalGamesService/Canvas/Achievements/Card/Rows/" +
                                 platform::Settings::active().get(unearnable)),
                  nullptr)
            << unearnable << " is listed";
    home.manager().viewLeaderboard();
    home.game.step();
    EXPECT_TRUE(shown(german("services.leaderboard")));
    EXPECT_TRUE(shown(german("services.bestScores")));
    platform::Services::setGamesService(nullptr);
}

// Played signed out, then signed in: what the saved state shows was earned is reported then, each
// rank below the best's included, and the board opens on the saved best.
TEST(GamesService, ProgressMadeSignedOutIsReportedAtSignInAndTheBoardShowsTheSavedBest) {
    ServicesScene home;
    // The three values are chosen to fall between goals: 60 is enough for the silver rank but not
    // for master, 12 game overs earn the first achievement of that kind but not the next, and 150
    // covers the 100 iCoins asked for.
    home.game.store().setInt(keys::highScore, 60);
    home.game.store().setInt(keys::numberOfGameOver, 12);
    home.game.store().setInt(keys::iCoinsAvailable, 150);
    home.load();
    ASSERT_TRUE(home.game.tap(loginPath));
    ASSERT_TRUE(home.game.gamesService().completeAuthentication(true));
    home.game.step();
    std::set<std::string> reported;
    // Only a report of 100 percent or more counts as earned; a lower one is partial progress and
    // must not satisfy the checks. The set also makes repeated reports harmless.
    for (const auto& report : home.game.gamesService().progressReports())
        if (report.percent >= 100.0) reported.insert(report.achievementId);
    for (const std::string& id :
         {GamesServiceIds::achievementNoviceRank(), GamesServiceIds::achievementLearnerRank(),
          GamesServiceIds::achievementSilverRank(), GamesServiceIds::achievementFirstTimer(),
          GamesServiceIds::achievementICoinMiner()})
        EXPECT_TRUE(reported.count(id)) << id;
    for (const std::string& id :
         {GamesServiceIds::achievementMasterRank(), GamesServiceIds::achievementCatchingOn()})
        EXPECT_FALSE(reported.count(id)) << id << " was not earned";

    home.manager().viewLeaderboard();
    ASSERT_FALSE(home.game.gamesService().scoreReports().empty());
    // The last report is the one that decides, however many were sent before the board opened.
    EXPECT_EQ(home.game.gamesService().scoreReports().back().score, 60);
}

TEST(ProcessWideManagers, ASceneLoadedAgainKeepsTheFirstAndItsCopiesRemoveThemselves) {
    ServicesScene home;
    // With this saved the first manager signs in at load, which gives it a connected state for the
    // reloads to threaten.
    home.game.store().setInt(keys::playerHasLoggedInOnce, 1);
    home.load();
    // References to the first managers, compared later with whatever the scene helper finds then;
    // equal contents in a new object would not be enough.
    const Ref<GamesServiceManager> socials(home.manager());
    const Ref<RemoteSettingsManager> remote(home.remote());
    home.game.gamesService().completeAuthentication(true);
    // A marker value: a manager made afresh starts with the installed version, so "7.0" can only
    // survive in the first one.
    home.remote().gameVersionFromCloud = "7.0";

    // Each load builds another copy of both managers. The two frames afterwards give the copies
    // time to remove themselves before they are counted.
    for (int load = 0; load < 2; ++load) {
        home.game.loadScene(buildServicesScene, "ServicesScene");
        home.game.step(2);
    }
    EXPECT_EQ(home.game.engine().findObjectsOfType<GamesServiceManager>().size(), 1u);
    EXPECT_EQ(home.game.engine().findObjectsOfType<RemoteSettingsManager>().size(), 1u);
    EXPECT_TRUE(Ref<GamesServiceManager>(home.manager()) == socials);
    EXPECT_TRUE(Ref<RemoteSettingsManager>(home.remote()) == remote);
    EXPECT_TRUE(home.manager().isConnected) << "the kept manager's state survives";
    EXPECT_EQ(home.remote().gameVersionFromCloud, "7.0");
    EXPECT_EQ(home.game.gamesService().authenticateCalls(), 1) << "copies never start";
    home.game.remoteSettings().deliver({});
    int updates = 0;
    // The comparison adds 1 for each matching entry. A copy that had subscribed and not been
    // removed would log the line again and make the sum 2.
    for (const platform::LogEntry& entry : home.game.log())
        updates += entry.text == "Remote Settings Updated";
    EXPECT_EQ(updates, 1) << "one handler: the kept manager's";
    EXPECT_EQ(home.loginLabel(), "SIGNED IN") << "the new section finds the kept manager";
}

} // namespace
