// The run's score: what landings add, the high score, the caps, and the pacing it drives.

#include "platform/ui/text.hpp"
#include "tests/support/runFixture.hpp"

#include <gtest/gtest.h>

using namespace runTest;

namespace {

// The constructor loads the run and steps one frame, so whatever a test stores or sets afterwards
// changes a counter that is already running. The limits and milestones are therefore set by hand
// in the tests.
struct CounterRun : RunFixture {
    CounterRun() {
        load();
        game.step();
    }
    ScoreCounter& c() { return counter(); }
    std::string scoreText() { return game.find("Canvas/HUD/Score")->getComponent<platform::Text>()->text; }
    std::string coinText() { return game.find("Canvas/HUD/iCoins")->getComponent<platform::Text>()->text; }
};

TEST(ScoreCounter, LandingsCountOnlyWhileAllowedAndPassTheHighScoreOnlyWhenAbove) {
    CounterRun run;
    run.game.store().setInt(keys::highScore, 2);
    // A landing while reading is off is dropped: neither the count nor the label moves.
    run.c().allowedToReadScore = false;
    run.c().ballFinishedBounce(1, false);
    EXPECT_EQ(run.c().countedScore, 0);
    EXPECT_EQ(run.scoreText(), "0");

    run.c().allowedToReadScore = true;
    // The score of 3 is above the stored 2, but ownPressMade is still false, so the best stays as
    // it was.
    run.c().ballFinishedBounce(3, false);
    EXPECT_FALSE(run.c().highScorePassed) << "no best before the player's own first press";
    EXPECT_EQ(run.game.store().getInt(keys::highScore), 2);
    // Back to 1, so the next landing makes 2, equal to the stored best, and the one after it 3,
    // the first score above it.
    run.c().countedScore = 1;
    run.c().ownPressMade = true;
    run.c().ballFinishedBounce(1, false);
    EXPECT_FALSE(run.c().highScorePassed) << "equal is not above";
    EXPECT_EQ(run.game.store().getInt(keys::highScore), 2);
    run.c().ballFinishedBounce(1, false);
    EXPECT_TRUE(run.c().highScorePassed);
    EXPECT_EQ(run.game.store().getInt(keys::highScore), 3) << "stored at once";

    run.c().countedScore = 1233;
    run.c().ballFinishedBounce(1, false);
    EXPECT_EQ(run.scoreText(), "1,234");
    // 9,999,995 + 10 would be 10,000,005; the count stops at 9,999,999 and further landings leave
    // it there.
    run.c().countedScore = 9'999'995;
    run.c().ballFinishedBounce(10, true);
    EXPECT_EQ(run.c().countedScore, 9'999'999);
    run.c().ballFinishedBounce(1, false);
    EXPECT_EQ(run.c().countedScore, 9'999'999);
}

TEST(ScoreCounter, PowerUpsAreGrantedWhenAMilestoneIsReachedOrPassed) {
    CounterRun run;
    run.c().allowedToReadScore = true;
    run.c().powerUpInstantiationMilestone = 100;
    BoxSpawner& spawner = run.spawner();

    // From milestone to milestone the gaps are 60, 66, 72 and 79. In the fifth row 220 + 10 = 230
    // passes 226, and the next milestone is 298.
    const struct {
        int from;
        int add;
        bool granted;
        int nextMilestone;
    } steps[] = {
        {98, 1, false, 100},  {99, 1, true, 160},   {150, 1, false, 160},
        {159, 1, true, 226},  {220, 10, true, 298}, // a powered landing that jumps over 226 still grants
        {296, 1, false, 298}, {297, 10, true, 377},
    };
    for (const auto& s : steps) {
        // The flag is cleared before each landing, or a grant from an earlier row would pass for
        // this row's. The milestone is carried from row to row, so the rows must keep their order.
        spawner.anyBoxCanInstantiatePowerUp = false;
        run.c().countedScore = s.from;
        run.c().ballFinishedBounce(s.add, s.add == 10);
        EXPECT_EQ(spawner.anyBoxCanInstantiatePowerUp, s.granted) << s.from << " + " << s.add;
        EXPECT_EQ(run.c().powerUpInstantiationMilestone, s.nextMilestone) << s.from << " + " << s.add;
    }
}

TEST(ScoreCounter, DifficultyStepsComeAtExactMultiplesUpToTheirMaximum) {
    {
        CounterRun run;
        run.c().allowedToReadScore = true;
        run.c().speedIncreaseMilestone = 50;
        run.c().maxSpeedIncreaseCount = 3;
        // Read before the first landing, so that the check below measures the change alone and not
        // the starting value.
        const float duration = run.ball().bounceDuration;
        // 260 landings of one point touch 50, 100, 150, 200 and 250. The maximum of 3 stops the
        // steps after 150, so the bounce is shorter by 3 * 0.027 = 0.081 s and no more.
        for (int score = 0; score < 260; ++score)
            run.c().ballFinishedBounce(1, false);
        EXPECT_EQ(run.c().speedIncreasedCount, 3);
        EXPECT_NEAR(run.ball().bounceDuration, duration - 3 * 0.027f, 1e-5f);
    }
    {
        CounterRun run; // a powered landing from 45 to 55 steps over 50: no step there
        run.c().allowedToReadScore = true;
        run.c().speedIncreaseMilestone = 50;
        run.c().countedScore = 45;
        run.c().ballFinishedBounce(10, true);
        EXPECT_EQ(run.c().speedIncreasedCount, 0);
    }
}

TEST(ScoreCounter, ICoinsStopAtTheBankLimitAndShowInKs) {
    // Cut to a tenth, never rounded up: 1099 is 1.0 thousand and shows as 1K, 1234 as 1.2K.
    const struct {
        int amount;
        const char* shown;
    } forms[] = {{0, "0"},       {999, "999"},     {1000, "1K"},      {1099, "1K"},
                 {1234, "1.2K"}, {15500, "15.5K"}, {999999, "999.9K"}};
    for (const auto& f : forms)
        EXPECT_EQ(ScoreCounter::roundDownInThousands(f.amount), f.shown) << f.amount;

    CounterRun run;
    // One below the limit: the first coin reaches 999,999, and the second changes neither the
    // count nor the stored amount.
    run.c().setTotalICoins(999'998);
    run.c().addICoin();
    EXPECT_EQ(run.c().iCoinCount, 999'999);
    EXPECT_EQ(run.coinText(), "999.9K");
    run.c().addICoin();
    EXPECT_EQ(run.c().iCoinCount, 999'999);
    EXPECT_EQ(run.game.store().getInt(keys::iCoinsAvailable), 999'999);
}

TEST(ScoreCounter, TheLabelBeatsOnALandingAndTheBonusFliesOnAPoweredOne) {
    CounterRun run;
    run.c().allowedToReadScore = true;
    platform::Transform& label = run.game.find("Canvas/HUD/Score")->transform();
    GameObject& bonus = *run.game.find("Canvas/HUD/Score Bonus");
    EXPECT_FALSE(bonus.activeSelf());

    run.c().ballFinishedBounce(10, true);
    EXPECT_TRUE(bonus.activeSelf());
    // The beat grows and shrinks again within these 30 frames, so the largest scale seen is kept;
    // reading it once at the end would show 1.
    float biggest = 1.f;
    for (int i = 0; i < 30; ++i) {
        run.game.step();
        biggest = std::max(biggest, label.localScale().x);
    }
    EXPECT_FLOAT_EQ(biggest, 2.f) << "a powered beat grows by 1";
    EXPECT_EQ(label.localScale(), glm::vec3(1.f));
    run.game.stepSeconds(1.f);
    EXPECT_FALSE(bonus.activeSelf()) << "the +10 flew off in about 0.9 s";
}

} // namespace
