// The run manager as the player meets it: the pause and its 3-2-1 countdown, losing the
// foreground, the end of a run and its bookkeeping, and the world reset.

#include "game/curtains/runCurtain.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/runFixture.hpp"
#include "tests/support/scriptedStore.hpp"

#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace runTest;
using platform::Time;

namespace {

// The label's text is tallied frame by frame, so the three spans must add up to the whole wait:
// about 0.6 s of "3", then 1.0 s each of "2" and "1", 2.6 s in all.
TEST(RunManager, ResumeCountsThreeTwoOneOverAboutTwoAndAHalfSecondsWithTheWorldStill) {
    RunFixture run;
    run.load();
    ASSERT_TRUE(run.revealed()); // the pause button is under the curtain until then
    ASSERT_TRUE(run.flyTo(0.3f));
    ASSERT_TRUE(run.game.tap("Canvas/HUD/Pause Button"));
    EXPECT_TRUE(RunManager::gameIsPaused);
    EXPECT_TRUE(run.game.find("Canvas/Pause Menu")->activeSelf());
    const glm::vec3 frozenAt = run.ball().transform().position();

    ASSERT_TRUE(run.game.tap("Canvas/Pause Menu/Resume"));
    // The unscaled clock is read because the time scale stays 0 until the countdown ends.
    const float resumedAt = Time::unscaledTime();
    auto& text = *run.game.find("Canvas/Countdown")->getComponent<platform::Text>();
    std::map<std::string, int> framesShowing;
    // The 5 s bound ends the loop if time never starts again; the 2.6 s check below then fails
    // instead of the test hanging.
    while (Time::timeScale() == 0.f && Time::unscaledTime() - resumedAt < 5.f) {
        // Only frames with the label active count, so text left in a hidden label adds nothing.
        if (text.gameObject().activeSelf()) ++framesShowing[text.text];
        EXPECT_EQ(run.ball().transform().position(), frozenAt);
        run.game.step();
    }
    EXPECT_NEAR(Time::unscaledTime() - resumedAt, 2.6f, 0.1f);
    // Frames become seconds at 60 steps a second: 36 frames of "3" make 0.6 s.
    EXPECT_NEAR(framesShowing["3"] / 60.f, 0.6f, 0.05f);
    EXPECT_NEAR(framesShowing["2"] / 60.f, 1.0f, 0.05f);
    EXPECT_NEAR(framesShowing["1"] / 60.f, 1.0f, 0.05f);
    EXPECT_EQ(framesShowing.count("0"), 0u) << "the count ends on 1, never on a visible 0";
    EXPECT_FALSE(text.gameObject().activeSelf());
    EXPECT_FALSE(RunManager::gameIsPaused);
    // The loop stops as soon as the time scale is back, so the ball is given one more step at
    // normal speed before it is expected to have moved.
    run.game.step();
    EXPECT_NE(run.ball().transform().position(), frozenAt);
}

TEST(RunManager, APauseDuringTheCountdownKeepsTheGameFrozenUntilAFreshCountdownEnds) {
    RunFixture run;
    run.load();
    ASSERT_TRUE(run.revealed()); // the pause button is under the curtain until then
    run.game.step(5);
    ASSERT_TRUE(run.game.tap("Canvas/HUD/Pause Button"));
    ASSERT_TRUE(run.game.tap("Canvas/Pause Menu/Resume"));
    // One second in, the 2.6 s countdown is still running, so the second pause interrupts it.
    run.game.stepSeconds(1.f);
    ASSERT_TRUE(run.game.tap("Canvas/HUD/Pause Button"));
    // Long enough for the first countdown to have run out (1 s + 3 s is past 2.6 s); had it lived
    // on behind the pause menu, time would be running by now.
    run.game.stepSeconds(3.f);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(RunManager::gameIsPaused);
    EXPECT_FALSE(run.game.find("Canvas/Countdown")->activeSelf());

    ASSERT_TRUE(run.game.tap("Canvas/Pause Menu/Resume"));
    // A fresh countdown is still going after 2 s and over after 3 s. One that carried on from the
    // interrupted second would have ended after about 1.6 s and failed the first check.
    run.game.stepSeconds(2.f);
    EXPECT_EQ(Time::timeScale(), 0.f) << "the second resume counts down from the start again";
    run.game.stepSeconds(1.f);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST(RunManager, LosingTheForegroundPausesOnlyWhileTheBallIsInPlay) {
    for (bool lost : {false, true}) {
        RunFixture run;
        run.load();
        run.game.step(5);
        // The loss is reported to the manager directly, so no missed landing has to be played out.
        if (lost) run.manager().ballDestroyed();
        run.game.setApplicationFocus(false);
        run.game.step();
        EXPECT_EQ(run.game.find("Canvas/Pause Menu")->activeSelf(), !lost);
        EXPECT_EQ(Time::timeScale(), lost ? 1.f : 0.f);
    }
}

TEST(RunManager, TutorialFreezeWithoutCountdownResumesAtOnce) {
    RunFixture run;
    run.load();
    run.game.step();
    // With false no countdown is asked for, and the scale must be back within the resuming call
    // itself: no frame is stepped between that call and the check.
    run.manager().setGameSpeedToFrozen(false);
    EXPECT_EQ(Time::timeScale(), 0.f);
    run.manager().setGameSpeedToNormal();
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST(RunManager, GameEndsCountGameOversReportAchievementsWhenSignedInAndOfferRatingOnce) {
    struct Case {
        int gameOversBefore;
        bool signedIn;
        std::vector<std::string> reported;
    };
    // The count is raised before the milestones are judged: 99 saved becomes 100 and reports the
    // second achievement, 499 becomes 500 and reports the third. Milestones passed earlier are
    // reported again at each end, and a signed-out player's game over is counted without any
    // report.
    const std::vector<Case> cases = {
        {0, false, {}},
        {0, true, {"ach_game_over_first_timer"}},
        {99, true, {"ach_game_over_first_timer", "ach_game_over_catching_on"}},
        {499, true, {"ach_game_over_first_timer", "ach_game_over_catching_on", "ach_game_over_die_hard"}},
    };
    for (const Case& c : cases) {
        RunFixture run;
        run.game.store().setInt(keys::numberOfGameOver, c.gameOversBefore);
        run.game.gamesService().setSignedIn(c.signedIn);
        run.load();
        run.game.step();
        // Called directly, this ends the run at once, without losing the ball or waiting for an
        // offer to run out.
        run.manager().finishedCountdownContinuationOption();
        EXPECT_EQ(run.game.store().getInt(keys::numberOfGameOver), c.gameOversBefore + 1);
        std::vector<std::string> reported;
        for (const auto& r : run.game.gamesService().progressReports()) {
            reported.push_back(r.achievementId);
            EXPECT_EQ(r.percent, 100.0);
        }
        // Comparing whole vectors also fixes the order of the reports and rules out duplicates.
        EXPECT_EQ(reported, c.reported) << c.gameOversBefore << " game overs, signed in " << c.signedIn;
        EXPECT_TRUE(run.game.find("Canvas/Game End Menu")->activeSelf());
        EXPECT_FALSE(run.game.find("Ball")->activeSelf());
    }

    // The rating dialog shows once in the life of the saved state: at the third game end, and
    // only if that run beat the high score; the counter then stays at 3.
    for (bool beatHighScore : {false, true}) {
        // One fixture serves all four ends, because the dialog depends on a count kept in its
        // store.
        RunFixture run;
        run.load();
        run.game.step();
        std::vector<bool> shown;
        for (int end = 0; end < 4; ++end) {
            run.counter().highScorePassed = beatHighScore;
            run.manager().finishedCountdownContinuationOption();
            run.game.stepSeconds(0.6f);
            shown.push_back(run.game.find("Canvas/Rating Dialog")->activeSelf());
            // Closes the dialog, so one shown at the third end can't be mistaken for a new one at
            // the fourth.
            run.manager().cancelRating();
        }
        // Only the third entry depends on the high score. A third end without one uses up the
        // chance, since the counter reaches 3 either way.
        EXPECT_EQ(shown, (std::vector<bool>{false, false, beatHighScore, false}));
        EXPECT_EQ(run.game.store().getInt(keys::allowedToShowRating), 3);
    }
}

TEST(RunManager, TheGameOverCountStopsAtItsLimitAndASavedNegativeCountCountsFromNought) {
    struct Case {
        int saved;
        int after;
    };
    // One more than INT_MAX would overflow a signed int, so the count stays there; -5 is taken as
    // 0 and becomes 1.
    for (const Case& c : {Case{INT_MAX, INT_MAX}, Case{-5, 1}}) {
        RunFixture run;
        run.game.store().setInt(keys::numberOfGameOver, c.saved);
        run.load();
        run.game.step();
        run.manager().finishedCountdownContinuationOption();
        EXPECT_EQ(run.game.store().getInt(keys::numberOfGameOver), c.after) << "saved " << c.saved;
    }
}

TEST(RunManager, APauseAndTheGameEndEachSendTheSavedStateToTheDisk) {
    testSupport::ScriptedStore store; // outlives the scene that uses it
    writeFirstRunValues(store);
    store.setString(keys::tutorialMode, savedFalse);
    RunFixture run;
    // Made active before the load, so that the run works on the store that counts its flushes.
    platform::Store::setActive(&store);
    run.load();
    run.game.step();
    // Taken after the load and first step, so flushes made while starting up don't matter.
    const int atStart = store.flushes;
    run.manager().pauseClicked();
    EXPECT_EQ(store.flushes, atStart + 1);
    run.manager().resumeGameClicked();
    run.manager().finishedCountdownContinuationOption();
    // Two in total also shows that resuming sends nothing to the disk itself.
    EXPECT_EQ(store.flushes, atStart + 2);
    // The scripted store is local to this test and must not stay the active one after it.
    platform::Store::setActive(&run.game.store());
}

TEST(RunManager, UnknownSkinAndWorldTypeFallBackToTheFirstWithAWarning) {
    RunFixture run;
    run.game.store().setInt(keys::currentBallSkin, 99);
    run.game.store().setInt(keys::currentWorldType, 42);
    run.load();
    run.game.stepSeconds(1.f);
    EXPECT_TRUE(run.game.logged(platform::LogLevel::warning, "ball skin 99 is unknown"));
    EXPECT_TRUE(run.game.logged(platform::LogLevel::warning, "world type 42 has no box material"));
    EXPECT_NE(run.game.find("Ball/Ball Model"), nullptr);
    // A score shows that the run is playable with the fallbacks, not merely loaded.
    EXPECT_GT(run.counter().countedScore, 0);
}

TEST(RunManager, ReplayStartsAFreshRun) {
    RunFixture run;
    run.load();
    run.game.stepSeconds(2.f);
    ASSERT_GT(run.counter().countedScore, 0);
    run.manager().finishedCountdownContinuationOption();
    run.game.stepSeconds(0.5f); // the card takes no tap in its first moments
    ASSERT_TRUE(run.game.tap("Canvas/Game End Menu/Replay"));
    // The curtain sweeps over the run first; the new run scene opens with its curtain's reveal.
    ASSERT_TRUE(run.game.stepUntil(
        [&] {
            // The manager is asked for afresh on each check, as the replay swaps the scene; a
            // missing curtain just means waiting another frame.
            const auto* curtain = dynamic_cast<const RunCurtain*>(run.manager().runCurtain.get());
            // Reveal tells the new scene's curtain from the old one, which is still sweeping in.
            return curtain && curtain->isToGamePlay == RunCurtain::reveal;
        },
        3.f));
    run.game.step();
    EXPECT_EQ(run.counter().countedScore, 0);
    EXPECT_TRUE(run.manager().gameStarted);
    EXPECT_FALSE(run.game.find("Canvas/Game End Menu")->activeSelf());
    EXPECT_TRUE(run.game.find("Ball")->activeSelf());
    run.game.stepSeconds(1.f);
    EXPECT_GT(run.counter().countedScore, 0);
}

TEST(RunManager, TheWorldResetMovesEveryRegisteredObjectBackInOneFrame) {
    RunFixture run;
    run.load();
    // The first group laid after the start lands at z = 90 and triggers the reset.
    run.spawner().farthestWorldPoint = 90.f;
    run.game.step();

    // Keyed by address, so groups, track and ball share one map. It is refilled before every step,
    // so when the loop ends it holds the positions from just before the reset.
    std::map<const void*, float> zBefore;
    bool reset = false;
    for (int frame = 0; frame < 600 && !reset; ++frame) {
        zBefore.clear();
        for (BoxGroup* g : run.groups())
            zBefore[g] = g->transform().position().z;
        zBefore[&run.track()] = run.track().transform().position().z;
        zBefore[&run.ball()] = run.ball().transform().position().z;
        run.game.step();
        // The sign of a reset: the group laid at 90 now stands at 0, and the next one is due 6
        // further on.
        reset = run.spawner().spawnPosition == glm::vec3(0.f, 0.f, 6.f);
    }
    ASSERT_TRUE(reset) << "score " << run.counter().countedScore << " ball z "
                       << run.ball().transform().position().z << " spawn z " << run.spawner().spawnPosition.z
                       << " groups " << run.groups().size();
    int moved = 0;
    for (BoxGroup* g : run.groups()) {
        auto before = zBefore.find(g);
        // A group without an earlier position was laid during the reset frame itself, and went
        // from 90 to 0 with the rest.
        if (before == zBefore.end()) {
            EXPECT_FLOAT_EQ(g->transform().position().z, 0.f) << "the group that triggered it";
            continue;
        }
        // For example, a group at 84 must end at -6, still 6 behind the one now at 0.
        EXPECT_FLOAT_EQ(g->transform().position().z, before->second - 90.f);
        ++moved;
    }
    // The newly laid group has no earlier position to compare, hence one fewer.
    EXPECT_EQ(moved, BoxSpawner::groupsAtStart - 1);
    EXPECT_FLOAT_EQ(run.track().transform().position().z, zBefore[&run.track()] - 90.f);
    // The ball flew on a little in that frame, but it went back with the world.
    EXPECT_NEAR(run.ball().transform().position().z, zBefore[&run.ball()] - 90.f, 0.5f);

    // Play goes on seamlessly: the ball keeps landing on the moved groups.
    const int score = run.counter().countedScore;
    run.game.stepSeconds(2.f);
    EXPECT_TRUE(run.manager().gameStarted);
    EXPECT_GT(run.counter().countedScore, score);
}

} // namespace
