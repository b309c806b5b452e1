// Three runs played in the real run scene, each lost, its offer let run out (or taken by watching
// a rewarded advert) and replayed from the game-end menu: the third run end plays an interstitial
// before the next run loads, unless that run was continued by an advert.

#include "tests/support/runFixture.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace runTest;
using platform::AdvertPlacements;
using platform::AdvertResult;

namespace {

constexpr const char* watchPath = "Canvas/Continuation Menu/Card/Watch Ad To Continue";

bool offerShown(RunFixture& run) {
    return run.game.find("Canvas/Continuation Menu")->activeInHierarchy();
}

// Takes both boxes from the group the ball flies to next and steps until the offer is up (or,
// with `offerExpected` false, until the ball is lost).
bool loseAndWaitForOffer(RunFixture& run, bool offerExpected = true) {
    if (!run.game.stepUntil([&] { return run.manager().gameStarted && run.ball().canBounce; }, 3.f))
        return false;
    const float next = std::round(run.ball().transform().position().z / 6.f) * 6.f + 6.f;
    BoxGroup* group = run.groupAtZ(next);
    if (!group) return false;
    group->rightBox->gameObject().setActive(false);
    group->leftBox->gameObject().setActive(false);
    if (!offerExpected) return run.game.stepUntil([&] { return !run.manager().gameStarted; }, 5.f);
    return run.game.stepUntil([&] { return offerShown(run); }, 5.f);
}

// Plays one run to its game-end menu; with `continueByAdvert` the first loss is continued by a
// rewarded advert watched to the end.
void playRunToItsEnd(RunFixture& run, bool continueByAdvert) {
    ASSERT_TRUE(run.revealed());
    ASSERT_TRUE(loseAndWaitForOffer(run));
    if (continueByAdvert) {
        ASSERT_TRUE(run.game.tap(watchPath));
        ASSERT_TRUE(run.game.stepUntil([&] { return run.game.adverts().showing().has_value(); }, 2.f));
        ASSERT_TRUE(run.game.adverts().completeShow(AdvertResult::finished));
        ASSERT_TRUE(run.game.stepUntil(
            [&] {
                return run.manager().gameStarted && !run.game.find("Loading Screen Canvas")->activeSelf();
            },
            3.f));
        // The advert watched and no iCoins to pay: nothing to offer, the run just ends.
        ASSERT_TRUE(loseAndWaitForOffer(run, false));
    }
    ASSERT_TRUE(run.game.stepUntil([&] { return run.game.find("Canvas/Game End Menu")->activeSelf(); }, 8.f))
        << "the offer runs out";
    run.game.stepSeconds(1.f); // the summary counts up
    EXPECT_FALSE(offerShown(run)) << "no offer came up";
}

TEST(ThirdRunEnd, PlaysAnInterstitialUnlessThatRunWasContinuedByAnAdvert) {
    struct Case {
        int continuedRun; // 0: none
        std::vector<std::string> shows;
        bool interstitialAtTheEnd;
    };
    const std::string interstitial(AdvertPlacements::interstitial);
    const std::string rewarded(AdvertPlacements::rewarded);
    const std::vector<Case> cases{
        {0, {interstitial}, true},
        {1, {rewarded, interstitial}, true}, // an earlier run's advert changes nothing
        {3, {rewarded}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("continued run " + std::to_string(c.continuedRun));
        RunFixture run;
        // A player who has met the rating dialog: it never covers the game-end menu again.
        run.game.store().setInt(keys::allowedToShowRating, 3);
        run.game.adverts().setReady(AdvertPlacements::interstitial, true);
        run.game.adverts().setReady(AdvertPlacements::rewarded, true);
        run.load();
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE("run " + std::to_string(n));
            playRunToItsEnd(run, n == c.continuedRun);
            if (HasFatalFailure()) return;
            const Ref<GameObject> oldManager(run.game.find("Game Manager"));
            ASSERT_TRUE(run.game.tap("Canvas/Game End Menu/Replay"));
            const bool advertDue = n == 3 && c.interstitialAtTheEnd;
            ASSERT_TRUE(run.game.stepUntil(
                [&] { return !oldManager || run.game.adverts().showing() == interstitial; }, 5.f));
            EXPECT_EQ(static_cast<bool>(oldManager), advertDue) << "the replay waits for the advert";
            if (advertDue) {
                run.game.stepSeconds(1.f);
                EXPECT_TRUE(oldManager) << "still the old run under the advert";
                EXPECT_EQ(platform::Time::timeScale(), 0.f);
                ASSERT_TRUE(run.game.adverts().completeShow(AdvertResult::finished));
                ASSERT_TRUE(run.game.stepUntil([&] { return !oldManager; }, 2.f));
            }
            EXPECT_EQ(run.game.store().getInt(keys::playCount), n == 3 ? 1 : n + 1);
        }
        EXPECT_EQ(run.game.adverts().shows(), c.shows);
        run.game.stepSeconds(1.f);
        EXPECT_TRUE(run.manager().gameStarted) << "the fourth run plays";
    }
}

} // namespace
