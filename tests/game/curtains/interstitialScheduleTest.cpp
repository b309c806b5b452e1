// Leaving a run by the curtain: every third run end plays a compulsory advert before the next
// scene loads, unless the run was continued by watching a rewarded advert; what the advert's
// outcome and the service's readiness change about it.

#include "tests/support/transitionFixture.hpp"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace transitionTest;
using platform::AdvertResult;
using platform::Time;

namespace {

TEST(InterstitialSchedule, AFreshInstallationPlaysTheAdvertAtTheThirdRunEndAndThenStartsOver) {
    TransitionFixture f;
    f.startRun();
    struct Leave {
        const char* gameState;
        bool advert;
        int playCountAfter;
        const char* scene;
    };
    // The count is 2 after the first leave, so it began at 1. The third leave finds 3, plays the
    // advert and puts it back to 1, and the fourth takes it to 2 again.
    const std::vector<Leave> leaves{
        {"toReplay", false, 2, gameSceneName},
        {"toHome", false, 3, homeMenuSceneName},
        {"toReplay", true, 1, gameSceneName},
        {"toHome", false, 2, homeMenuSceneName},
    };
    for (const Leave& leave : leaves) {
        SCOPED_TRACE(std::string(leave.gameState) + ", PlayCount after " +
                     std::to_string(leave.playCountAfter));
        // After "toHome" a new run has to be started, while "toReplay" has already opened one.
        if (f.sceneName() != gameSceneName) f.startRun();
        const size_t showsBefore = f.game.adverts().shows().size();
        // False means the sweep ended with the next scene still held back by an advert.
        const bool loaded = f.leaveRun(leave.gameState);
        EXPECT_EQ(f.game.store().getInt(keys::playCount), leave.playCountAfter);
        if (leave.advert) {
            ASSERT_FALSE(loaded) << "the next scene waits for the advert";
            ASSERT_EQ(f.game.adverts().shows().size(), showsBefore + 1);
            EXPECT_EQ(f.game.adverts().shows().back(), AdvertPlacements::interstitial);
            EXPECT_EQ(Time::timeScale(), 0.f) << "the game stands still under the advert";
            // A second of stepping shows that only the advert's end, not the passing of time,
            // releases the next scene.
            f.game.stepSeconds(1.f);
            EXPECT_EQ(f.sceneName(), gameSceneName);
            ASSERT_TRUE(f.finishAdvert(AdvertResult::finished));
            EXPECT_EQ(Time::timeScale(), 1.f);
            // One advert in the four leaves, so the saved count goes from nothing to 1.
            EXPECT_EQ(f.game.store().getInt(keys::interstitialAdvertsPlayed), 1);
        } else {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(f.game.adverts().shows().size(), showsBefore);
        }
        EXPECT_EQ(f.sceneName(), leave.scene);
    }
}

TEST(InterstitialSchedule, ThePlayCountReadAtTheRunEndDecides) {
    struct Case {
        int playCount;
        bool watchedAnAd;
        bool advert;
        int playCountAfter;
    };
    // A count is due by its place in the cycle, not by having reached 3: 3 and 6 go back to 1, but
    // 4 moves on to 5. A watched advert holds back the show without changing that count. INT_MAX
    // leaves a remainder of 1 when divided by 3 and could not be raised by one, yet the row
    // expects an advert and a fresh cycle.
    const std::vector<Case> cases{
        {0, false, true, 1}, // the key absent: the first run end plays one
        {1, false, false, 2},
        {2, false, false, 3},
        {3, false, true, 1},
        {6, false, true, 1},
        {3, true, false, 1}, // continued by a rewarded advert: none, but the cycle
                             // starts over
        {4, true, false, 5},
        // Damaged saves: the count is read within its range, so the cycle goes on.
        {INT_MAX, false, true, 1},
        {-4, false, true, 1},
    };
    for (const Case& c : cases) {
        for (const char* gameState : {"toHome", "toReplay"}) {
            SCOPED_TRACE(std::string(gameState) + " at PlayCount " + std::to_string(c.playCount) +
                         (c.watchedAnAd ? " after a watched advert" : ""));
            // A new fixture for each pairing keeps the stored counts of one case out of the next.
            TransitionFixture f;
            f.game.store().setInt(keys::playCount, c.playCount);
            f.startRun();
            // Set after the run has started, because a new run's curtain clears this flag.
            RunCurtain::playerHasWatchedAnAd = c.watchedAnAd;
            const bool loaded = f.leaveRun(gameState);
            EXPECT_EQ(loaded, !c.advert);
            // Checks the service as well as the return value: the scene is held back exactly when
            // an advert is on show.
            EXPECT_EQ(f.game.adverts().showing().has_value(), c.advert);
            EXPECT_EQ(f.game.store().getInt(keys::playCount), c.playCountAfter);
        }
    }
}

TEST(InterstitialSchedule, AWatchedAdvertCoversOnlyTheRunItContinued) {
    TransitionFixture f;
    // The first leave is not due and raises the count to 3, so the second one is due unless the
    // old flag still protects it.
    f.game.store().setInt(keys::playCount, 2);
    f.startRun();
    RunCurtain::playerHasWatchedAnAd = true;
    ASSERT_TRUE(f.leaveRun("toReplay"));
    // Gives the new run's curtain time to open and clear the flag before the next leave.
    f.game.stepSeconds(1.f);
    EXPECT_FALSE(RunCurtain::playerHasWatchedAnAd) << "the new run's curtain clears it";
    EXPECT_FALSE(f.leaveRun("toReplay")) << "PlayCount 3: this run end plays the advert";
}

TEST(InterstitialSchedule, EveryThirdCompulsoryAdvertUsesTheRewardedPlacementWhenItIsReady) {
    struct Case {
        int playedCount;
        bool rewardedReady;
        std::string_view placement;
        int savedWhilePlaying;
        int savedAfter;
    };
    // A rewarded show saves -1 before it plays, and the one added when it ends brings the count to
    // 0, so the cycle restarts. An interstitial leaves the saved count alone until it ends. That
    // is why a played count of 2 gives -1 then 0 with the rewarded placement ready, but 2 then 3
    // without it. A saved -7 stays as it is during the show, then counts as -1 and becomes 0.
    const std::vector<Case> cases{
        {0, true, AdvertPlacements::interstitial, 0, 1},
        {2, true, AdvertPlacements::rewarded, -1, 0},
        {2, false, AdvertPlacements::interstitial, 2, 3},
        {3, true, AdvertPlacements::interstitial, 3, 4}, // past 2 only interstitials follow
        // Damaged saves: the count stops at its top and a count below -1 is read as -1.
        {INT_MAX, true, AdvertPlacements::interstitial, INT_MAX, INT_MAX},
        {-7, true, AdvertPlacements::interstitial, -7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("played " + std::to_string(c.playedCount) + (c.rewardedReady ? ", rewarded ready" : ""));
        TransitionFixture f;
        // A play count of 3 makes this run end due, so the choice of placement is the only thing
        // that varies.
        f.game.store().setInt(keys::playCount, 3);
        f.game.store().setInt(keys::interstitialAdvertsPlayed, c.playedCount);
        f.game.adverts().setReady(AdvertPlacements::rewarded, c.rewardedReady);
        f.startRun();
        ASSERT_FALSE(f.leaveRun("toHome"));
        // Has to stop the test when nothing is showing, since the next line dereferences the
        // optional.
        ASSERT_TRUE(f.game.adverts().showing().has_value());
        EXPECT_EQ(*f.game.adverts().showing(), c.placement);
        // Read while the advert is still up; finishing it changes the saved count.
        EXPECT_EQ(f.game.store().getInt(keys::interstitialAdvertsPlayed), c.savedWhilePlaying);
        ASSERT_TRUE(f.finishAdvert(AdvertResult::finished));
        EXPECT_EQ(f.game.store().getInt(keys::interstitialAdvertsPlayed), c.savedAfter);
        EXPECT_EQ(f.sceneName(), homeMenuSceneName);
    }
}

TEST(InterstitialSchedule, AnAdvertThatFailsOrIsSkippedStillCountsAndLeadsOn) {
    for (AdvertResult result : {AdvertResult::failed, AdvertResult::skipped}) {
        SCOPED_TRACE(result == AdvertResult::failed ? "failed" : "skipped");
        TransitionFixture f;
        f.game.store().setInt(keys::playCount, 3);
        f.startRun();
        ASSERT_FALSE(f.leaveRun("toReplay"));
        ASSERT_TRUE(f.finishAdvert(result));
        // The count moves from 0 to 1 whatever the result, so a failing advert cannot keep the
        // schedule at the same place.
        EXPECT_EQ(f.game.store().getInt(keys::interstitialAdvertsPlayed), 1);
        EXPECT_EQ(f.sceneName(), gameSceneName);
        EXPECT_EQ(Time::timeScale(), 1.f);
    }
}

TEST(InterstitialSchedule, AServiceErrorEndsTheWaitLikeAFailedAdvert) {
    TransitionFixture f;
    f.game.store().setInt(keys::playCount, 3);
    f.startRun();
    ASSERT_FALSE(f.leaveRun("toHome"));
    // Taken before the error is raised, so a load that follows at once is still seen as a change.
    const int before = sceneBuilds;
    // No show is completed here: the error alone has to release the waiting scene.
    f.game.adverts().raiseError("no fill");
    f.game.stepUntil([&] { return sceneBuilds != before; }, 1.f);
    EXPECT_EQ(f.sceneName(), homeMenuSceneName);
    EXPECT_TRUE(f.game.logged(platform::LogLevel::error, "Error:: Could not show Ad."));
}

TEST(InterstitialSchedule, WithNoAdvertReadyTheDestinationLoadsAtOnceAndTheCounterStays) {
    TransitionFixture f;
    f.game.adverts().setReady(AdvertPlacements::interstitial, false);
    f.game.adverts().setReady(AdvertPlacements::rewarded, true); // rewarded alone serves only at 2
    // With 1 played the rewarded placement is not due, so its being ready must not fill in for the
    // missing interstitial.
    f.game.store().setInt(keys::playCount, 3);
    f.game.store().setInt(keys::interstitialAdvertsPlayed, 1);
    f.startRun();
    EXPECT_TRUE(f.leaveRun("toHome"));
    EXPECT_TRUE(f.game.adverts().shows().empty());
    EXPECT_EQ(f.sceneName(), homeMenuSceneName);
    // Nothing was shown, so the advert count stays, while the play count below still returns to 1:
    // the run end has used up its turn and the next one due is three run ends away.
    EXPECT_EQ(f.game.store().getInt(keys::interstitialAdvertsPlayed), 1);
    EXPECT_EQ(f.game.store().getInt(keys::playCount), 1);
    EXPECT_TRUE(f.game.logged(platform::LogLevel::error,
                              "Error:: Could not show Compulsory Ad because it hasn't been loaded."));
}

} // namespace
