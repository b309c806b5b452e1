// The game-end menu's count-up: the run's score counts from 0 in 1.4 s whatever its size, with
// ticking while it counts, and the label shrinks from four times its size.

#include "game/score/gameEndCounter.hpp"
#include "game/score/nextGoals.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/application.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/runFixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace runTest;

namespace {

struct EndedRun {
    RunFixture run;
    platform::Text* label = nullptr;
    platform::AudioSource* ticks = nullptr;

    explicit EndedRun(int score) {
        run.game.store().setInt(keys::soundStatus, 1);
        run.load();
        run.game.step(2);
        run.counter().countedScore = score;
        run.manager().finishedCountdownContinuationOption();
        label = run.game.find("Canvas/Game End Menu/Score Badge/Run Score")->getComponent<platform::Text>();
        ticks = run.game.find("Canvas/Game End Menu")->getComponent<platform::AudioSource>();
    }
};

int shownValue(const platform::Text& label) {
    std::string digits;
    for (char c : label.text)
        if (c != ',') digits += c;
    return std::stoi(digits);
}

TEST(ViewSummary, TheScoreCountsUpInOnePointFourSecondsAndEndsExact) {
    struct Case {
        int score;
        std::string shown;
    };
    for (const Case& c : {Case{57, "57"}, Case{1234567, "1,234,567"}}) {
        EndedRun end(c.score);
        EXPECT_TRUE(end.ticks->isPlaying()) << c.score;
        int last = 0;
        float counted = 0.f;
        while (end.label->text != c.shown && counted < 3.f) {
            end.run.game.step();
            counted += end.run.game.frameTime();
            const int value = shownValue(*end.label);
            EXPECT_GE(value, last) << "never counts down";
            EXPECT_LE(value, c.score);
            last = value;
        }
        EXPECT_EQ(end.label->text, c.shown);
        EXPECT_NEAR(counted, 1.4f, 0.05f) << c.score;
        end.run.game.step();
        EXPECT_FALSE(end.ticks->isPlaying()) << "the ticking stops with the count";
        end.run.game.stepSeconds(1.f);
        EXPECT_EQ(end.label->text, c.shown) << "the label keeps the final score";
    }
}

TEST(ViewSummary, AScoreOfZeroShowsZeroAndStopsAtOnce) {
    EndedRun end(0);
    end.run.game.step();
    EXPECT_EQ(end.label->text, "0");
    EXPECT_FALSE(end.ticks->isPlaying());
    EXPECT_FALSE(end.run.game.find("Canvas/Game End Menu")->getComponent<GameEndCounter>()->startCount);
}

TEST(ViewSummary, TheLabelStartsFourTimesItsSizeAndIsBackToNormalAboutASecondLater) {
    EndedRun end(40);
    EXPECT_NEAR(end.label->transform().localScale().x, 4.f, 0.1f) << "one shrink step is taken at once";
    end.run.game.stepSeconds(0.9f);
    EXPECT_GT(end.label->transform().localScale().x, 1.f);
    end.run.game.stepSeconds(0.25f);
    EXPECT_TRUE(approximately(end.label->transform().localScale(), glm::vec3(1.f)));
}

// The badge speaks of this run: below the saved best it stays hidden (the best is shown as it
// was), and a run that passes the best shows it beside the new best.
TEST(ViewSummary, NewBestShowsOnlyWhenTheRunSetANewBest) {
    struct Case {
        int savedBest;
        bool newBest;
        const char* bestShown;
    };
    for (const Case& c : {Case{1000, false, "1,000"}, Case{3, true, "40"}, Case{40, false, "40"}}) {
        SCOPED_TRACE(c.savedBest);
        RunFixture run;
        run.game.store().setInt(keys::highScore, c.savedBest);
        run.load();
        run.game.step(2);
        ScoreCounter& counter = run.counter();
        counter.allowedToReadScore = true; // as in flight
        counter.ownPressMade = true;       // a run the player steered: only those make a best
        counter.ballFinishedBounce(40, false);
        run.manager().finishedCountdownContinuationOption();
        run.game.step();
        EXPECT_EQ(run.game.find("Canvas/Game End Menu/Score Badge/New Best Badge")->activeSelf(), c.newBest);
        EXPECT_EQ(
            run.game.find("Canvas/Game End Menu/Best Score/Value")->getComponent<platform::Text>()->text,
            c.bestShown);
    }
}

} // namespace

namespace {

// The card's reasons to play again, from the run, the saved best, the iCoins in hand and the
// skins owned (first-run skins 0 and 1; the cheapest on sale is Mint, 250).
TEST(ViewSummary, TheCardSaysHowFarTheBestTheNextRankAndTheNextSkinAre) {
    RunFixture run;
    run.load();
    run.game.step(2);
    const NextGoals& goals = *run.game.find("Canvas/Game End Menu")->getComponent<NextGoals>();
    struct Case {
        int score, best;
        bool newBest;
        int iCoins;
        const char* owned;
        NextGoals::Lines lines;
    };
    const Case cases[] = {
        {9,
         13,
         false,
         40,
         "0,1",
         {"5 more to beat your best", "12 more for Learner", "210 iCoins short of Mint"}},
        {13, 13, true, 250, "0,1", {"Your best run yet!", "12 more for Learner", "Mint is yours to buy!"}},
        {0,
         0,
         false,
         0,
         "0,1,2",
         {"1 more to beat your best", "10 more for Novice", "500 iCoins short of Grape"}},
        {10, 0, false, 0, "0,1", {"Steer to set a best", "10 more for Novice", "250 iCoins short of Mint"}},
        {2100,
         2100,
         true,
         5,
         "0,1,2,3,4,5,6,7,8,9,10,11",
         {"Your best run yet!", "Top rank reached", "Every skin is yours"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " of " + std::to_string(c.best));
        const NextGoals::Lines lines = goals.linesFor(c.score, c.best, c.newBest, c.iCoins, c.owned);
        EXPECT_EQ(lines.best, c.lines.best);
        EXPECT_EQ(lines.rank, c.lines.rank);
        EXPECT_EQ(lines.skin, c.lines.skin);
    }

    // At the run's end the card shows them.
    run.game.store().setInt(keys::highScore, 30);
    run.counter().countedScore = 12;
    run.manager().finishedCountdownContinuationOption();
    run.game.step();
    EXPECT_EQ(run.game.find("Canvas/Game End Menu/Best Goal")->getComponent<platform::Text>()->text,
              "19 more to beat your best");
    EXPECT_EQ(run.game.find("Canvas/Game End Menu/Rank Goal")->getComponent<platform::Text>()->text,
              "20 more for Silver");
}

// The card's social button opens the maker's page on the second network, the one the home
// menu's second social button opens, from the settings.
TEST(ViewSummary, TheSocialButtonOpensTheSecondSocialPage) {
    std::vector<std::string> opened;
    platform::Application::setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    RunFixture run;
    run.game.setSetting("social_page_1_url", "https://example.org/social/one");
    run.game.setSetting("social_page_2_url", "https://example.org/social/two");
    run.load();
    run.game.step(2);
    run.manager().finishedCountdownContinuationOption();
    run.game.stepSeconds(2.f); // past the fresh card's guard
    ASSERT_TRUE(run.game.tap("Canvas/Game End Menu/Social Page Button"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/social/two"});
    platform::Application::setUrlOpener(nullptr);
}

} // namespace
