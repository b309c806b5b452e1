// The run's alerts: the starting message, the high-score message, the name of each new rank once
// the best is beaten, and each rank's achievement reported only while signed in.

#include "game/score/alertManager.hpp"
#include "platform/services/scriptedGamesService.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/runFixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace runTest;
using Report = platform::ScriptedGamesService::ProgressReport;

namespace {

// A loaded run whose saved best, play count and sign-in are written before the load, so the scene
// starts with them. ownPressMade is set after it, since a landing makes no best without the
// player's own press.
struct AlertRun {
    RunFixture run;

    AlertRun(int best, int playCount, bool signedIn) {
        run.game.store().setInt(keys::highScore, best);
        run.game.store().setInt(keys::playCount, playCount);
        run.game.gamesService().setSignedIn(signedIn);
        run.load();
        run.game.step(2);
        run.counter().ownPressMade = true; // a run the player steers
    }

    platform::GameObject& box() const { return *run.game.find("Canvas/HUD/Alert Box"); }
    std::string text() const {
        return run.game.find("Canvas/HUD/Alert Box/Alert Text")->getComponent<platform::Text>()->text;
    }
    // Lands for `points` at once and lets the frame's checks run; returns the alert shown, if any.
    std::string scoreTo(int score) {
        // The landing is worth the difference to the present score: from 10, scoreTo(24) adds 14.
        // An alert counts when the text changes and the box is showing, so one that repeats the
        // text already there would also return empty.
        const std::string before = text();
        run.counter().ballFinishedBounce(score - run.counter().countedScore, false);
        run.game.step();
        return text() != before && box().activeSelf() ? text() : "";
    }
};

TEST(ViewAlerts, NewRanksAlertAndReportTheirAchievementsOnlyWhenSignedIn) {
    for (bool signedIn : {true, false}) {
        AlertRun a(0, 1, signedIn);
        // With a best of 0, 9 points do beat it. On play count 1 that raises no alert, yet the
        // home menu's celebration is still stored.
        EXPECT_EQ(a.scoreTo(9), "") << "the first run of a cycle shows no high-score alert";
        EXPECT_EQ(a.run.game.store().getString(keys::doHighScoreCelebrationInHome), "True");
        EXPECT_EQ(a.scoreTo(10), "Novice") << "a score on a threshold reaches the rank";
        EXPECT_EQ(a.scoreTo(24), "");
        EXPECT_EQ(a.scoreTo(26), "Learner");
        // From 26 to 101 in one landing passes Silver, whose name is reached at 50, and Master;
        // the box shows the higher one.
        EXPECT_EQ(a.scoreTo(101), "Master") << "a skipped rank is passed over";
        // ... in the alerts, not in the achievements: Silver was reached on the way to Master.
        const std::vector<Report> expected = signedIn ? std::vector<Report>{{"ach_rank_novice", 100.0},
                                                                            {"ach_rank_learner", 100.0},
                                                                            {"ach_rank_silver", 100.0},
                                                                            {"ach_rank_master", 100.0}}
                                                      : std::vector<Report>{};
        EXPECT_EQ(a.run.game.gamesService().progressReports(), expected) << "signed in: " << signedIn;
    }
}

TEST(ViewAlerts, TheHighScoreAlertShowsOnceInALaterRunOfTheCycle) {
    AlertRun a(30, 2, true);
    EXPECT_EQ(a.scoreTo(30), "") << "equalling the best is not beating it";
    EXPECT_EQ(a.scoreTo(31), "New best!");
    EXPECT_EQ(a.scoreTo(32), "");
    EXPECT_EQ(a.scoreTo(50), "Silver");
    // Silver stands alone: Novice at 10 and Learner at 25 lie below the old best of 30, and
    // beating that best does not report them afterwards.
    EXPECT_EQ(a.run.game.gamesService().progressReports(), (std::vector<Report>{{"ach_rank_silver", 100.0}}));
}

TEST(ViewAlerts, ARunBelowTheBestRaisesNoRank) {
    // 60 is past Silver's 50, but both scores stay under the best of 120, so even signed in there
    // is neither an alert nor a report.
    AlertRun a(120, 2, true);
    EXPECT_EQ(a.scoreTo(60), "");
    EXPECT_EQ(a.scoreTo(110), "");
    EXPECT_TRUE(a.run.game.gamesService().progressReports().empty());
}

TEST(ViewAlerts, TheStartingMessageFlashesASecondInAndTheBoxHidesAfterward) {
    AlertRun a(1000, 2, false); // no landing beats this best
    EXPECT_FALSE(a.box().activeSelf());
    // The constructor has already stepped two frames, so 0.9 s more still falls short of the
    // one-second mark.
    a.run.game.stepSeconds(0.9f);
    EXPECT_FALSE(a.box().activeSelf()) << "a second into the run, not before";
    ASSERT_TRUE(a.run.game.stepUntil([&] { return a.box().activeSelf(); }, 0.3f));
    // The message is one of a list, so any entry is accepted.
    const auto& starts = a.run.component<AlertManager>("Alert Manager")->startingDistractionTexts;
    EXPECT_NE(std::find(starts.begin(), starts.end(), a.text()), starts.end()) << a.text();
    // Measured from the moment the box appeared: still there after 1.9 s, gone by 2.3 s.
    a.run.game.stepSeconds(1.9f);
    EXPECT_TRUE(a.box().activeSelf()) << "shown for two seconds";
    a.run.game.stepSeconds(0.4f);
    EXPECT_FALSE(a.box().activeSelf()) << "hidden after the flash-out";
}

TEST(ViewAlerts, ATutorialRunStartsWithTheTutorialMessage) {
    // The plain fixture is used because tutorial mode must be stored before the load, and AlertRun
    // loads in its constructor.
    RunFixture run;
    run.game.store().setString(keys::tutorialMode, savedTrue);
    run.load();
    run.game.stepSeconds(1.1f);
    EXPECT_EQ(run.game.find("Canvas/HUD/Alert Box/Alert Text")->getComponent<platform::Text>()->text,
              "Tutorial");
}

} // namespace
