// The advert wrapper: one per process across scene loads, the service started once with the
// configured identifier, and the outcome of the latest advert as the notifications report it.

#include "tests/support/transitionFixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace transitionTest;
using platform::AdvertResult;
using platform::LogLevel;

namespace {

TEST(AdvertPlayer, OneWrapperLivesAcrossSceneLoadsAndStartsTheServiceWithTheConfiguredId) {
    TransitionFixture f;
    f.game.setSetting("adverts_game_id", "id-from-settings");
    f.game.setSetting("adverts_test_mode", "true");
    f.game.loadScene(homeMenuSceneName);
    AdvertPlayer* first = AdvertPlayer::instance();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(f.game.adverts().initialisation().has_value());
    EXPECT_EQ(f.game.adverts().initialisation()->gameId, "id-from-settings");
    EXPECT_TRUE(f.game.adverts().initialisation()->testMode);
    EXPECT_EQ(f.game.adverts().listener(), first);

    // Changed after the service has started: if a later scene load initialised it again, the
    // recorded identifier would become another-id and the last check in the loop would fail.
    f.game.setSetting("adverts_game_id", "another-id");
    // The home menu, where the first wrapper came from, is loaded again in the middle, so both a
    // different scene and the same one are tried against the living wrapper.
    for (const char* scene : {gameSceneName, homeMenuSceneName, gameSceneName}) {
        SCOPED_TRACE(scene);
        f.game.loadScene(scene);
        EXPECT_EQ(AdvertPlayer::instance(), first);
        EXPECT_EQ(platform::findObjectOfType<AdvertPlayer>(), first)
            << "the new copy is out of sight at once";
        // The lookup above comes before any frame has run; the count comes after one, when a
        // single wrapper must be left.
        f.game.step();
        EXPECT_EQ(platform::findObjectsOfType<AdvertPlayer>().size(), 1u);
        EXPECT_EQ(f.game.adverts().listener(), first);
        EXPECT_EQ(f.game.adverts().initialisation()->gameId, "id-from-settings") << "initialised once";
    }
}

TEST(AdvertPlayer, ShowingAPlacementThatIsNotReadyFailsAtOnce) {
    struct Case {
        bool reward;
        bool ready;
        AdvertOutcome result;
        const char* logged; // error text, or null
    };
    const std::vector<Case> cases{
        {true, true, AdvertOutcome::undefined, nullptr},
        {false, true, AdvertOutcome::undefined, nullptr},
        {true, false, AdvertOutcome::failed,
         "Error:: Could not show reward Ad because it hasn't been loaded."},
        {false, false, AdvertOutcome::failed,
         "Error:: Could not show instatitial Ad because it hasn't been loaded."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reward ? "rewarded" : "interstitial") +
                     (c.ready ? " ready" : " not ready"));
        TransitionFixture f;
        f.game.loadScene(homeMenuSceneName);
        const std::string_view placement =
            c.reward ? AdvertPlacements::rewarded : AdvertPlacements::interstitial;
        // The interstitial is switched off first and the tested placement set second. In the
        // rewarded cases it therefore stays unready and cannot be shown by mistake; in the other
        // order the ready interstitial case would be undone.
        f.game.adverts().setReady(AdvertPlacements::interstitial, false);
        f.game.adverts().setReady(placement, c.ready);
        AdvertPlayer& ads = *AdvertPlayer::instance();
        // showAd must replace this old outcome: with undefined when an advert goes up, with failed
        // when none can. If it stayed at finished, the earlier advert would answer for this one.
        ads.adsResult = AdvertOutcome::finished; // from an earlier advert
        ads.showAd(c.reward);
        EXPECT_EQ(ads.adsResult, c.result);
        EXPECT_EQ(f.game.adverts().showing().has_value(), c.ready);
        if (c.ready) {
            EXPECT_EQ(*f.game.adverts().showing(), placement);
        }
        if (c.logged) {
            EXPECT_TRUE(f.game.logged(LogLevel::error, c.logged));
        }
    }
}

TEST(AdvertPlayer, TheNotificationsSetTheOutcomeWhateverThePlacement) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing and
        // get the service as their argument.
        void (*notify)(platform::ScriptedAdverts&);
        AdvertOutcome result;
        const char* logged;
    };
    // The test shows the interstitial, yet the failed and finished rows report the rewarded
    // placement: the outcome is set all the same. The ready row is the one that must leave it
    // open.
    const std::vector<Case> cases{
        {"failed",
         [](platform::ScriptedAdverts& a) {
             a.notifyFinished(AdvertPlacements::rewarded, AdvertResult::failed);
         },
         AdvertOutcome::failed, "The Ad failed to load? Probably Internet issue?"},
        {"skipped",
         [](platform::ScriptedAdverts& a) {
             a.notifyFinished(AdvertPlacements::interstitial, AdvertResult::skipped);
         },
         AdvertOutcome::skipped, "Player skipped the advert"},
        {"finished",
         [](platform::ScriptedAdverts& a) {
             a.notifyFinished(AdvertPlacements::rewarded, AdvertResult::finished);
         },
         AdvertOutcome::finished, "Player finished watching ads"},
        {"error", [](platform::ScriptedAdverts& a) { a.raiseError("no fill"); }, AdvertOutcome::failed,
         "Error:: Could not show Ad."},
        {"ready", [](platform::ScriptedAdverts& a) { a.announceReady(AdvertPlacements::rewarded); },
         AdvertOutcome::undefined, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransitionFixture f;
        f.game.loadScene(homeMenuSceneName);
        AdvertPlayer& ads = *AdvertPlayer::instance();
        // The order is that of a real advert: showAd opens the outcome, startShow begins the
        // advert, and the notification settles it. The assertion makes sure that the result below
        // comes from the notification and not from showAd.
        ads.showAd(false); // the interstitial is ready: the outcome is open
        ASSERT_EQ(ads.adsResult, AdvertOutcome::undefined);
        f.game.adverts().startShow();
        EXPECT_EQ(ads.adsResult, AdvertOutcome::undefined) << "a start is no outcome";
        c.notify(f.game.adverts());
        EXPECT_EQ(ads.adsResult, c.result);
        if (c.logged) {
            bool found = false;
            // The text is looked for at any log level, as the rows cover failures as well as
            // ordinary endings.
            for (const platform::LogEntry& e : f.game.log())
                found = found || e.text == c.logged;
            EXPECT_TRUE(found);
        }
    }
}

TEST(AdvertPlayer, AGoneWrapperIsNoLongerTheServicesListener) {
    TransitionFixture f;
    f.game.loadScene(homeMenuSceneName);
    AdvertPlayer* ads = AdvertPlayer::instance();
    // The wrapper is checked after a step, once the destruction has been carried out; from then on
    // the ads pointer must not be used.
    platform::destroy(ads->gameObject());
    f.game.step();
    EXPECT_EQ(AdvertPlayer::instance(), nullptr);
    // The service outlives the wrapper, so a listener left behind would point at a destroyed
    // object, and the late error below would be delivered to it.
    EXPECT_EQ(f.game.adverts().listener(), nullptr);
    f.game.adverts().raiseError("late"); // must reach nobody
}

} // namespace
