// The continuation offer as the player meets it after a loss: when it opens, what it counts,
// what paying costs through one run, and the rewarded advert's continue and its failures.

#include "game/curtains/runCurtain.hpp"
#include "game/run/continuationOffer.hpp"
#include "tests/support/runFixture.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace runTest;
using platform::AdvertPlacements;
using platform::AdvertResult;

constexpr const char* menuPath = "Canvas/Continuation Menu";
constexpr const char* payPath = "Canvas/Continuation Menu/Card/Pay To Continue";
constexpr const char* watchPath = "Canvas/Continuation Menu/Card/Watch Ad To Continue";

struct OfferFixture : RunFixture {
    OfferFixture() {
        load();                // the run scene as the player gets it: with its curtain and the advert wrapper
        game.stepSeconds(1.f); // the opening reveal
    }

    ContinuationOffer& offer() const { return *component<ContinuationOffer>("Game Continuation Manager"); }
    bool offerShown() const { return game.find(menuPath)->activeInHierarchy(); }
    bool gameEnded() const { return game.find("Canvas/Game End Menu")->activeSelf(); }
    std::string countdownText() const {
        return game.find("Canvas/Continuation Menu/Card/Countdown")->getComponent<platform::Text>()->text;
    }
    platform::Text& priceText() const {
        return *game.find(payPath)
                    ->transform()
                    .find("icoin_price_Text")
                    ->gameObject()
                    .getComponent<platform::Text>();
    }

    // Takes both boxes away from the group the ball flies to next, so this flight falls.
    void removeNextBoxes() {
        const float next = std::round(ball().transform().position().z / 6.f) * 6.f + 6.f;
        BoxGroup* group = groupAtZ(next);
        ASSERT_NE(group, nullptr);
        group->rightBox->gameObject().setActive(false);
        group->leftBox->gameObject().setActive(false);
    }
    // Loses the ball and steps until the offer is up; the frames from the loss to the offer.
    int loseAndWaitForOffer() {
        game.stepUntil([&] { return manager().gameStarted && ball().canBounce; }, 3.f);
        removeNextBoxes();
        game.stepUntil([&] { return !manager().gameStarted; }, 3.f);
        int frames = 0;
        while (!offerShown() && frames < 600) {
            game.step();
            ++frames;
        }
        return frames;
    }
    // Steps until the continue's sweep is over and the ball flies again.
    bool continued() {
        return game.stepUntil(
            [&] { return manager().gameStarted && !game.find("Loading Screen Canvas")->activeSelf(); }, 3.f);
    }
};

TEST(ContinueOffer, OpensEightTenthsOfASecondAfterTheLossCountsFiveToOneAndThenEndsTheRun) {
    OfferFixture f;
    const int frames = f.loseAndWaitForOffer();
    EXPECT_NEAR(frames * f.game.frameTime(), 0.8f, 1.5f * f.game.frameTime());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);

    std::vector<std::string> shown{f.countdownText()};
    int openFrames = 0;
    while (f.offerShown() && openFrames < 600) {
        if (shown.back() != f.countdownText()) shown.push_back(f.countdownText());
        EXPECT_FALSE(f.gameEnded());
        f.game.step();
        ++openFrames;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_NEAR(openFrames * f.game.frameTime(), 5.f, 1.5f * f.game.frameTime());
    EXPECT_TRUE(f.gameEnded()) << "the summary follows the offer at once";
    EXPECT_EQ(f.game.store().getInt(keys::numberOfGameOver), 1);
}

TEST(ContinueOffer, AHeldCountdownKeepsTheOfferOpenAndLetGoItCountsOnToTheRunsEnd) {
    OfferFixture f;
    platform::Time::holdCountdowns(true);
    f.loseAndWaitForOffer();
    f.game.stepSeconds(20.f);
    EXPECT_TRUE(f.offerShown());
    EXPECT_EQ(f.countdownText(), "5");
    EXPECT_FALSE(f.gameEnded());

    platform::Time::holdCountdowns(false);
    f.game.stepSeconds(4.8f);
    EXPECT_TRUE(f.offerShown()) << "let go, the player still gets the whole five seconds";
    EXPECT_TRUE(f.game.stepUntil([&] { return f.gameEnded(); }, 0.5f));
}

TEST(ContinueOffer, PaysFiftyThenAHundredThenTwoHundredInOneRun) {
    OfferFixture f;
    f.counter().setTotalICoins(400);
    for (const int price : {50, 100, 200}) {
        SCOPED_TRACE(price);
        f.loseAndWaitForOffer();
        EXPECT_EQ(f.priceText().text, std::to_string(price));
        const int before = f.counter().iCoinCount;
        ASSERT_TRUE(f.game.tap(payPath));
        // Saved before the curtain moves: leaving during the sweep keeps the payment.
        EXPECT_EQ(f.game.store().getInt(keys::iCoinsAvailable), before - price);
        EXPECT_FALSE(f.offerShown());
        ASSERT_TRUE(f.continued());
        EXPECT_FALSE(f.gameEnded());
    }
    EXPECT_EQ(f.counter().iCoinCount, 50);
    EXPECT_EQ(f.offer().price, 400);
}

// The game end counts what the run picked up, not the wallet, and a paid continue does not
// take its price from that count.
TEST(ContinueOffer, TheGameEndShowsTheRunsICoinsNotTheWalletNorThePrice) {
    OfferFixture f;
    f.counter().setTotalICoins(500);
    for (int i = 0; i < 3; ++i)
        f.counter().addICoin(); // as a pickup does
    f.loseAndWaitForOffer();
    ASSERT_TRUE(f.game.tap(payPath));
    ASSERT_TRUE(f.continued());
    f.loseAndWaitForOffer();
    ASSERT_TRUE(f.game.stepUntil([&] { return f.gameEnded(); }, 6.f));
    f.game.step();
    EXPECT_EQ(f.counter().iCoinCount, 453);
    EXPECT_EQ(f.game.find("Canvas/Game End Menu/Run iCoins/Value")->getComponent<platform::Text>()->text,
              "+3");
}

TEST(ContinueOffer, TheExactPricePaysAndOneICoinLessCannot) {
    struct Case {
        int balance;
        bool canPay;
    };
    for (const Case c : {Case{50, true}, Case{49, false}, Case{0, false}}) {
        SCOPED_TRACE(c.balance);
        OfferFixture f;
        f.counter().setTotalICoins(c.balance);
        f.loseAndWaitForOffer();
        const platform::Button& pay = *f.game.find(payPath)->getComponent<platform::Button>();
        EXPECT_EQ(pay.interactable, c.canPay);
        EXPECT_EQ(f.priceText().color,
                  c.canPay ? f.offer().iCoinsEnoughColour : f.offer().iCoinsExhaustedColour);
        f.offer().payToContinue(); // as a click reaching the handler would
        EXPECT_EQ(f.counter().iCoinCount, c.canPay ? c.balance - 50 : c.balance);
        EXPECT_EQ(f.offerShown(), !c.canPay);
    }
}

TEST(ContinueOffer, AFinishedAdvertContinuesOnceAndLeavesThePayButtonAloneInTheCentre) {
    OfferFixture f;
    f.game.adverts().setReady(AdvertPlacements::rewarded, true);
    f.loseAndWaitForOffer();
    const float payY = f.game.find(payPath)->transform().anchoredPosition.y;
    ASSERT_TRUE(f.game.tap(watchPath));
    ASSERT_TRUE(f.game.stepUntil([&] { return f.game.adverts().showing().has_value(); }, 2.f));
    EXPECT_EQ(*f.game.adverts().showing(), std::string(AdvertPlacements::rewarded));
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f) << "the run stands still while the advert plays";
    f.game.stepSeconds(0.5f);
    EXPECT_FALSE(f.manager().gameStarted);
    ASSERT_TRUE(f.game.adverts().completeShow(AdvertResult::finished));
    ASSERT_TRUE(f.continued());
    EXPECT_TRUE(RunCurtain::playerHasWatchedAnAd);
    EXPECT_EQ(f.game.adverts().shows().size(), 1u);

    f.counter().setTotalICoins(50); // enough to pay, so there is an offer to open
    f.loseAndWaitForOffer();
    ASSERT_TRUE(f.offerShown());
    EXPECT_FALSE(f.game.find(watchPath)->activeSelf()) << "one advert continue per run";
    EXPECT_EQ(f.game.find(payPath)->transform().anchoredPosition, glm::vec2(0.f, payY));
}

TEST(ContinueOffer, APlayerTooPoorAtTheFirstOfferWhoContinuedByAdvertCanPayOnceRichEnough) {
    OfferFixture f;
    f.game.adverts().setReady(AdvertPlacements::rewarded, true);
    f.loseAndWaitForOffer();
    EXPECT_FALSE(f.game.find(payPath)->getComponent<platform::Button>()->interactable);
    ASSERT_TRUE(f.game.tap(watchPath));
    ASSERT_TRUE(f.game.stepUntil([&] { return f.game.adverts().showing().has_value(); }, 2.f));
    ASSERT_TRUE(f.game.adverts().completeShow(AdvertResult::finished));
    ASSERT_TRUE(f.continued());
    f.counter().setTotalICoins(60); // picked up on the way

    f.loseAndWaitForOffer();
    EXPECT_TRUE(f.game.find(payPath)->getComponent<platform::Button>()->interactable);
    EXPECT_EQ(f.priceText().color, f.offer().iCoinsEnoughColour);
    ASSERT_TRUE(f.game.tap(payPath));
    ASSERT_TRUE(f.continued());
    EXPECT_EQ(f.counter().iCoinCount, 10);
}

TEST(ContinueOffer, AnAdvertNotWatchedReopensTheOfferWithAFreshCountdownAndItsButton) {
    struct Case {
        const char* name;
        std::optional<AdvertResult> result; // none: no longer ready when the curtain reaches the middle
    };
    for (const Case& c : {Case{"failed", AdvertResult::failed}, Case{"skipped", AdvertResult::skipped},
                          Case{"not ready any more", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        OfferFixture f;
        f.game.adverts().setReady(AdvertPlacements::rewarded, true);
        f.loseAndWaitForOffer();
        f.game.stepSeconds(2.f); // the countdown is at 3 when the button is pressed
        ASSERT_TRUE(f.game.tap(watchPath));
        if (c.result) {
            ASSERT_TRUE(f.game.stepUntil([&] { return f.game.adverts().showing().has_value(); }, 2.f));
            ASSERT_TRUE(f.game.adverts().completeShow(*c.result));
        } else {
            f.game.adverts().setReady(AdvertPlacements::rewarded, false);
        }
        ASSERT_TRUE(
            f.game.stepUntil([&] { return !f.game.find("Loading Screen Canvas")->activeSelf(); }, 3.f));
        f.game.step();
        EXPECT_TRUE(f.offerShown());
        EXPECT_EQ(f.countdownText(), "5");
        EXPECT_TRUE(f.game.find(watchPath)->activeSelf());
        EXPECT_FALSE(f.manager().gameStarted);
        EXPECT_FALSE(RunCurtain::playerHasWatchedAnAd);
        EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
        // And it still ends like any offer.
        EXPECT_TRUE(f.game.stepUntil([&] { return f.gameEnded(); }, 6.f));
    }
}

TEST(ContinueOffer, ALatePressHeldWhenTheBallIsLostIsForgottenByTheContinue) {
    OfferFixture f;
    f.counter().setTotalICoins(100);
    ASSERT_TRUE(f.land()); // from the next box on: the flight that will be lost starts there
    ASSERT_TRUE(f.game.stepUntil([&] { return f.ball().canBounce; }, 1.f));
    const float fromX = f.ball().transform().position().x;
    BoxGroup* lost = f.groupAtZ(std::round(f.ball().transform().position().z / 6.f) * 6.f + 6.f);
    ASSERT_NE(lost, nullptr);
    f.removeNextBoxes();
    ASSERT_TRUE(f.flyTo(0.7f));
    ASSERT_TRUE(f.game.tap("Canvas/HUD/Left Button"));
    ASSERT_TRUE(f.ball().leftMoveHeld) << "too late for this flight: held for the next";
    ASSERT_TRUE(f.game.stepUntil([&] { return f.offerShown(); }, 3.f));
    lost->rightBox->gameObject().setActive(true); // the way on is there again
    lost->leftBox->gameObject().setActive(true);
    ASSERT_TRUE(f.game.tap(payPath));
    ASSERT_TRUE(f.continued());
    for (int flight = 1; flight <= 2; ++flight) {
        SCOPED_TRACE(flight);
        ASSERT_TRUE(f.land());
        ASSERT_TRUE(f.manager().gameStarted);
        EXPECT_FLOAT_EQ(f.ball().transform().position().x, fromX) << "no flight bends by itself";
        ASSERT_TRUE(f.game.stepUntil([&] { return f.ball().canBounce; }, 1.f));
    }
}

TEST(ContinueOffer, ASecondTapOnTheAdvertButtonUnderTheCurtainLeavesTheSweepGoing) {
    OfferFixture f;
    f.game.adverts().setReady(AdvertPlacements::rewarded, true);
    f.loseAndWaitForOffer();
    ASSERT_TRUE(f.game.tap(watchPath));
    f.game.step(5);
    const auto& curtain = dynamic_cast<const RunCurtain&>(*f.offer().runCurtain);
    const glm::vec2 swept = curtain.transform().anchoredPosition;
    ASSERT_NE(swept, glm::vec2(curtain.initialPosition)) << "the sweep is under way";
    f.offer().playAds(); // the button is still under the curtain: as a tap reaching it would
    EXPECT_EQ(curtain.transform().anchoredPosition, swept);
    ASSERT_TRUE(f.game.stepUntil([&] { return f.game.adverts().showing().has_value(); }, 2.f));
    EXPECT_EQ(f.game.adverts().shows().size(), 1u);
}

TEST(ContinueOffer, TheAdvertButtonWithNoAdvertReadyChangesNothing) {
    OfferFixture f;
    f.loseAndWaitForOffer();
    f.game.step(10);
    const float before = f.offer().currentCountValue;
    ASSERT_TRUE(f.game.tap(watchPath));
    EXPECT_TRUE(f.offerShown());
    EXPECT_TRUE(f.offer().activatedContinuationMenu);
    EXPECT_LT(f.offer().currentCountValue, before);
    EXPECT_FALSE(f.game.find("Loading Screen Canvas")->activeSelf());
    EXPECT_TRUE(f.game.adverts().shows().empty());
}

// After the run's advert, a player who cannot pay has nothing to choose: no countdown holds them,
// the run ends as a countdown run out would. With the price in hand the offer opens as before.
TEST(ContinueOffer, WithTheAdvertWatchedAndTooFewICoinsTheRunEndsWithoutAnOffer) {
    for (const int coins : {49, 50}) {
        SCOPED_TRACE(coins);
        OfferFixture f;
        f.game.adverts().setReady(AdvertPlacements::rewarded, true);
        f.loseAndWaitForOffer();
        ASSERT_TRUE(f.game.tap(watchPath));
        ASSERT_TRUE(f.game.stepUntil([&] { return f.game.adverts().showing().has_value(); }, 2.f));
        ASSERT_TRUE(f.game.adverts().completeShow(AdvertResult::finished));
        ASSERT_TRUE(f.continued());
        f.counter().setTotalICoins(coins);

        f.game.stepUntil([&] { return f.manager().gameStarted && f.ball().canBounce; }, 3.f);
        f.removeNextBoxes();
        ASSERT_TRUE(f.game.stepUntil([&] { return !f.manager().gameStarted; }, 3.f));
        const bool ended = f.game.stepUntil([&] { return f.gameEnded() || f.offerShown(); }, 2.f);
        ASSERT_TRUE(ended);
        EXPECT_EQ(f.gameEnded(), coins < 50);
        EXPECT_EQ(f.offerShown(), coins >= 50);
    }
}

// The game-end card comes up where the offer was: a tap meant for the offer lands on it.
TEST(ContinueOffer, TheGameEndCardTakesNoTapInItsFirstMomentsNorOneBegunBeforeItAndSitsClearOfTheOffer) {
    OfferFixture f;
    f.loseAndWaitForOffer();
    // Where the offer's buttons were, the card's buttons are not.
    const auto rectOf = [&](const char* path) {
        const glm::vec2 centre = *f.game.screenCenterOf(path);
        const glm::vec2 half = f.game.find(path)->transform().sizeDelta * 0.5f;
        return std::pair{centre - half, centre + half};
    };
    const auto pay = rectOf(payPath);
    const auto watch = rectOf(watchPath);
    const glm::vec2 watchCentre = *f.game.screenCenterOf(watchPath);
    // A finger comes down on Watch just as the offer runs out, and lifts after the card is up.
    f.game.stepUntil([&] { return f.offer().currentCountValue < 1.05f; }, 6.f);
    f.game.pressAt(watchCentre);
    ASSERT_TRUE(f.game.stepUntil([&] { return f.gameEnded(); }, 1.f));
    f.game.stepSeconds(0.5f);
    f.game.releaseAt(watchCentre);
    f.game.step(2);
    EXPECT_TRUE(f.gameEnded()) << "the press begun before the card opened nothing";
    EXPECT_TRUE(f.game.find("Game Manager")) << "and left nothing";

    for (const char* button : {"Canvas/Game End Menu/Replay", "Canvas/Game End Menu/Home"}) {
        SCOPED_TRACE(button);
        const auto [lo, hi] = rectOf(button);
        for (const auto& [oLo, oHi] : {pay, watch})
            EXPECT_FALSE(lo.x < oHi.x && oLo.x < hi.x && lo.y < oHi.y && oLo.y < hi.y)
                << "under one of the offer's buttons";
    }
}

TEST(ContinueOffer, ATapOnTheGameEndCardRightAfterItOpensIsIgnoredAndOneLaterActs) {
    OfferFixture f;
    f.loseAndWaitForOffer();
    ASSERT_TRUE(f.game.stepUntil([&] { return f.gameEnded(); }, 6.f));
    const platform::GameObject* manager = f.game.find("Game Manager");
    ASSERT_TRUE(f.game.tap("Canvas/Game End Menu/Replay"));
    f.game.step(3);
    EXPECT_EQ(f.game.find("Game Manager"), manager);
    EXPECT_FALSE(f.game.find("Loading Screen Canvas")->activeSelf()) << "no sweep to a replay";
    f.game.stepSeconds(0.3f);
    ASSERT_TRUE(f.game.tap("Canvas/Game End Menu/Replay"));
    EXPECT_TRUE(f.game.find("Loading Screen Canvas")->activeSelf()) << "the replay's sweep";
}

} // namespace
