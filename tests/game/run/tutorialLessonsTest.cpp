// The tutorial run: the right-side lesson, then the left-side lesson, each freezing the game just
// before the ball reaches its group, then the final panel and the countdown back into a normal run.

#include "game/autoplay/autoplayer.hpp"
#include "game/ball/ballTrack.hpp"
#include "game/ball/swipeSteering.hpp"
#include "game/run/tutorialManager.hpp"
#include "platform/render/camera.hpp"
#include "tests/support/runFixture.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace runTest;

// The last test picks the state and the button with card == lessonRight, which compares addresses
// and not text. Its cases therefore have to hold these constants; another literal with the same
// words might not match.
constexpr const char* lessonRight = "Canvas/Tutorial Menu/Main Panel/Lesson Right";
constexpr const char* lessonLeft = "Canvas/Tutorial Menu/Main Panel/Lesson Left";
constexpr const char* finalInfo = "Canvas/Tutorial Menu/Main Panel/Final Info";

// Adds an automatic player to the run fixture. play() lets that player steer, while stepping
// run.game directly leaves every press to the test, so a test chooses between them by which one it
// calls.
struct TutorialRun : RunFixture {
    // A steady player who leaves the panels to the test.
    Autoplayer player{{.seed = 3, .missProbability = 0.0, .closeTutorialPanels = false, .replay = false}};

    // The mode goes into the store before load(), so the scene already finds it there when it
    // starts. A value written after load() would come too late for a test of how the run begins.
    explicit TutorialRun(std::string_view tutorialMode = savedTrue) : RunFixture(0) {
        game.store().setString(keys::tutorialMode, tutorialMode);
        load();
    }
    // Asks about the hierarchy and not just the card's own flag, because closing a lesson switches
    // off the Tutorial Menu above it.
    bool shown(const char* path) const { return game.find(path)->activeInHierarchy(); }
    // Checks the condition before each frame, so one that already holds costs no frame. The limit
    // is counted in frames at 60 a second: 5 seconds allow 300 of them, whether or not the time
    // scale is 0.
    bool play(const std::function<bool()>& until, float maxSeconds = 120.f) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60.f); ++frame) {
            if (until()) return true;
            player.beforeFrame();
            game.step();
        }
        // One more look after the last step, so a condition that comes true in the final frame
        // still counts.
        return until();
    }
    std::string close(const char* panel) { return std::string(panel) + "/Close"; }
};

TEST(TutorialLessons, TeachRightThenLeftThenTheFinalPanelResumesThroughTheCountdown) {
    TutorialRun run;
    ASSERT_TRUE(run.play([&] { return run.shown(lessonRight); }));
    EXPECT_EQ(run.ball().nextBoxGroupState, BoxGroupState::rightSideOn);
    EXPECT_GT(run.ball().t, 0.2f);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f);
    EXPECT_FALSE(run.shown(lessonLeft));
    const float heldAt = run.ball().t;
    // stepSeconds keeps stepping frames while the time scale is 0, so an unchanged t afterward
    // shows that the ball is held and not merely that no frame ran.
    run.game.stepSeconds(1.f);
    EXPECT_FLOAT_EQ(run.ball().t, heldAt) << "the lesson holds the ball in the air";

    ASSERT_TRUE(run.game.tap(run.close(lessonRight)));
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f) << "a lesson resumes without a countdown";
    EXPECT_FALSE(run.game.find("Canvas/Tutorial Menu")->activeSelf());

    ASSERT_TRUE(run.play([&] { return run.shown(lessonLeft); }));
    EXPECT_TRUE(run.game.logged(platform::LogLevel::info, "Tutorial passed 1"));
    EXPECT_TRUE(run.game.logged(platform::LogLevel::info, "Tutorial to continue: True"));
    EXPECT_EQ(run.ball().nextBoxGroupState, BoxGroupState::leftSideOn);
    // One lesson passed is not enough to change the saved mode. It stays at savedTrue until the
    // second is passed, so a run lost in between leads to another tutorial.
    EXPECT_EQ(run.game.store().getString(keys::tutorialMode), savedTrue);
    ASSERT_TRUE(run.game.tap(run.close(lessonLeft)));

    ASSERT_TRUE(run.play([&] { return run.spawner().tutorialStepsDoneCount() == 2; }));
    // The second step is counted once the ball is on the left-only group, not when the card
    // closes. The saved mode and the static flag have both changed by that same frame.
    EXPECT_EQ(run.ball().currentBoxGroupState, BoxGroupState::leftSideOn);
    EXPECT_EQ(run.game.store().getString(keys::tutorialMode), savedFalse);
    EXPECT_FALSE(TutorialManager::tutorialModeActive);
    EXPECT_TRUE(run.game.logged(platform::LogLevel::info, "Tutorial to continue: False"));
    // Read in the frame that play() first sees two steps done, which makes it the start of the
    // wait for the final panel.
    const float completedAt = platform::Time::time();
    ASSERT_TRUE(run.play([&] { return run.shown(finalInfo); }, 1.f));
    // The panel can be noticed only at a frame boundary, so the measured delay may differ from the
    // constant by up to one frame.
    EXPECT_NEAR(platform::Time::time() - completedAt, TutorialManager::finalInfoDelay, run.game.frameTime());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f);

    ASSERT_TRUE(run.game.tap(run.close(finalInfo)));
    EXPECT_TRUE(run.game.find("Countdown")->activeSelf()) << "the final panel resumes through 3-2-1";
    // The countdown runs while the game is frozen: after 2 seconds the time scale is still 0, and
    // after the third it is 1.
    run.game.stepSeconds(2.f);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f);
    run.game.stepSeconds(1.f);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
    EXPECT_TRUE(run.manager().gameStarted);
}

TEST(TutorialLessons, APlayerWhoHasNotSteeredYetMeetsTheFirstLessonBeforeAnyFall) {
    // The ball starts on the right box; a left-only group ahead of the first lesson would drop a
    // new player before the tutorial has taught anything.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        // A new game for each seed, filled with first-run values, so no saved progress passes from
        // one seed to the next.
        testSupport::TestGame game({.seed = seed});
        writeFirstRunValues(game.store());
        game.loadScene("GameScene");
        const auto shown = [&] { return game.find(lessonRight)->activeInHierarchy(); };
        // stepUntil sends no input and there is no automatic player here, so the ball gets to the
        // lesson on the unsteered path alone. A count of lost runs still at 0 then shows that it
        // did not fall on the way.
        EXPECT_TRUE(game.stepUntil(shown, 120.f)) << "seed " << seed;
        EXPECT_EQ(game.store().getInt(keys::numberOfGameOver), 0) << "seed " << seed;
    }
}

TEST(TutorialLessons, LosingBeforeTheSecondLessonIsPassedKeepsTheNextRunATutorial) {
    TutorialRun run;
    ASSERT_TRUE(run.play([&] { return run.shown(lessonRight); }));
    ASSERT_TRUE(run.game.tap(run.close(lessonRight)));
    ASSERT_TRUE(run.play([&] { return run.shown(lessonLeft); }));
    // The left-only group the lesson is about loses its box: the ball falls.
    const float next = std::round(run.ball().transform().position().z / 6.f) * 6.f + 6.f;
    // Groups stand 6 apart in z, so the line above finds the group just left and adds one step: at
    // z 20, 20 / 6 rounds to 3, which gives 18 + 6 = 24. This holds in the first half of a flight;
    // from z 21 on it would round to 4 and name the group after. The box has to go before the card
    // is closed, while the ball is still held short of it.
    run.groupAtZ(next)->leftBox->gameObject().setActive(false);
    ASSERT_TRUE(run.game.tap(run.close(lessonLeft)));
    ASSERT_TRUE(run.play([&] { return !run.manager().gameStarted; }, 5.f));
    run.game.stepSeconds(7.f);
    EXPECT_TRUE(run.game.find("Canvas/Game End Menu")->activeSelf());
    EXPECT_EQ(run.game.store().getString(keys::tutorialMode), savedTrue);
    // The right lesson still counts as done. The left one does not, because the ball never landed
    // on its group, and so the saved mode above is still savedTrue.
    EXPECT_EQ(run.spawner().tutorialStepsDoneCount(), 1);
}

TEST(TutorialLessons, APauseWhileALessonIsUpKeepsTheGameFrozenUntilThePauseMenuResumes) {
    TutorialRun run;
    ASSERT_TRUE(run.play([&] { return run.shown(lessonRight); }));
    // Losing focus for one frame is enough to open the pause menu, and getting it back does not
    // close it. The run now has two reasons to stand still, the lesson and the pause.
    run.game.setApplicationFocus(false);
    run.game.step();
    run.game.setApplicationFocus(true);
    ASSERT_TRUE(run.game.find("Canvas/Pause Menu")->activeSelf());
    ASSERT_TRUE(run.game.tap(run.close(lessonRight)));
    // Closing a lesson normally sets the time scale back to 1 at once. Waiting 4 seconds, longer
    // than the 3-second countdown, also rules out a delayed resume started by the close.
    run.game.stepSeconds(4.f);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f) << "nothing moves under the pause menu";
    ASSERT_TRUE(run.game.tap("Canvas/Pause Menu/Resume"));
    run.game.stepSeconds(3.f);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
}

TEST(TutorialLessons, OnlyTheExactSavedTrueMakesATutorialRunWithButtonSteering) {
    struct Case {
        const char* saved;
        bool tutorial;
    };
    // The match is exact, including case: "True" makes a tutorial run, while "true" gives a normal
    // one just as "False" does.
    for (const Case c : {Case{"True", true}, Case{"true", false}, Case{"False", false}, Case{"", false}}) {
        SCOPED_TRACE(c.saved);
        TutorialRun run(c.saved);
        run.game.step();
        // The flag is static and so shared by the runs of this loop. Each load has to leave it
        // right for its own case, whatever the run before it had.
        EXPECT_EQ(TutorialManager::tutorialModeActive, c.tutorial);
        // A stored control type of 1 goes with button steering and 0 with swipes, so the swipe
        // sensor's object is active exactly when the run is not a tutorial.
        EXPECT_EQ(run.game.store().getInt(keys::controlType), c.tutorial ? 1 : 0);
        EXPECT_EQ(run.ball().swipeSensor->gameObject().activeSelf(), !c.tutorial);
        // The tutorial's buttons come with its first lesson; swipes hide them in a normal run.
        EXPECT_FALSE(run.game.find("Canvas/HUD/Right Button")->activeSelf());
        EXPECT_FALSE(run.game.find("Canvas/Tutorial Menu")->activeSelf());
    }
}

} // namespace

namespace {

// The screen rect (pixels) of a UI element laid out on the 1080 x 1920 test screen (scale 1).
struct ScreenRect {
    glm::vec2 min, max;
    // Strict on all four sides, so a point exactly on an edge is outside: with min.x at 100, x =
    // 100 is not covered and 100.5 can be.
    bool contains(glm::vec2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
};

TEST(TutorialLessons, ASteeringPressUnderALessonClosesItAndSteersAndTheCardLeavesTheGroupInView) {
    TutorialRun run;
    const auto* camera = run.game.find("Game Camera/Main Camera")->getComponent<platform::Camera>();
    const glm::vec2 screen = run.game.screenSize();
    struct Lesson {
        const char* card;
        const char* button;
        float boxX;
        BoxGroupState state;
    };
    // Both lessons are taken in one run and in this order, since the second card comes up only
    // after the ball has landed from the first.
    for (const Lesson& lesson :
         {Lesson{lessonRight, "Canvas/HUD/Right Button", 2.f, BoxGroupState::rightSideOn},
          Lesson{lessonLeft, "Canvas/HUD/Left Button", -2.f, BoxGroupState::leftSideOn}}) {
        SCOPED_TRACE(lesson.card);
        ASSERT_TRUE(run.play([&] { return run.shown(lesson.card); }));

        // The card covers neither the ball nor any box of the lesson's group or the one after it.
        const glm::vec2 centre = *run.game.screenCenterOf(lesson.card);
        // sizeDelta is in canvas units and is used here as pixels, which holds because the scale
        // on this screen is 1. On another screen size it would have to be multiplied by the canvas
        // scale first, as the button test in viewCameraTest.cpp does.
        const glm::vec2 half = run.game.find(lesson.card)->transform().sizeDelta * 0.5f;
        const ScreenRect card{centre - half, centre + half};
        // Point 1 of the track is the end of the current flight, so its z is that of the lesson's
        // group even though the ball is still in the air.
        const float groupZ = run.track().getPoint(1.f).z;
        std::vector<glm::vec3> watched{run.ball().transform().position()};
        // Two groups, two boxes each and two opposite corners per box give eight points beside the
        // ball. One edge value shifts x and z together: for the right box of a group at z 24 the
        // corners are (0.9, 22.9) and (3.1, 25.1).
        for (float dz : {0.f, 6.f})
            for (float x : {-2.f, 2.f})
                for (float edge : {-1.1f, 1.1f})
                    watched.push_back({x + edge, -0.5f, groupZ + dz + edge});
        for (glm::vec3 p : watched) {
            const glm::vec3 s = camera->worldToScreenPoint(p, glm::ivec2(screen));
            EXPECT_FALSE(card.contains({s.x, s.y}))
                << "the card hides (" << p.x << ", " << p.z << ") at " << s.x << ", " << s.y;
        }

        // The button the card asks for, pressed through the lesson's shade.
        ASSERT_TRUE(run.game.tap(lesson.button));
        EXPECT_FALSE(run.game.find("Canvas/Tutorial Menu")->activeSelf()) << "the press closed the card";
        EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
        ASSERT_TRUE(run.land());
        EXPECT_NEAR(run.ball().transform().position().x, lesson.boxX, 0.01f) << "and steered onto the box";
        EXPECT_EQ(run.ball().currentBoxGroupState, lesson.state);
    }
    // Both lessons were closed by steering presses and never by their Close buttons, yet both have
    // to count as passed.
    ASSERT_TRUE(run.play([&] { return run.spawner().tutorialStepsDoneCount() == 2; }));
}

TEST(TutorialLessons, TheKeysActAsTheButtonsUnderTheLessonsAndNotUnderTheFinalPanel) {
    TutorialRun run;
    ASSERT_TRUE(run.play([&] { return run.shown(lessonRight); }));
    ASSERT_TRUE(run.game.tap(run.close(lessonRight)));
    ASSERT_TRUE(run.play([&] { return run.shown(lessonLeft); }));
    // A stands for the left button here, which is the press this lesson asks for. The ball then
    // has to come down at x -2, the left box.
    run.game.pushKey(platform::Key::A);
    run.game.step(2);
    EXPECT_FALSE(run.game.find("Canvas/Tutorial Menu")->activeSelf()) << "the key closed the card";
    ASSERT_TRUE(run.land());
    EXPECT_NEAR(run.ball().transform().position().x, -2.f, 0.01f) << "and steered";

    ASSERT_TRUE(run.play([&] { return run.shown(finalInfo); }));
    // The key has to ask for the side the flight is not heading to. With the end at x 2 that is
    // the left arrow, at -2 the right one; a key for the same side would move nothing and prove
    // nothing about the shade.
    const float endX = run.track().getPoint(1.f).x;
    run.game.pushKey(endX > 0.f ? platform::Key::LeftArrow : platform::Key::RightArrow);
    run.game.step(2);
    EXPECT_TRUE(run.shown(finalInfo)) << "the final panel closes by its own button only";
    EXPECT_FALSE(run.track().pointsAreTransitioning()) << "the shade takes the press, as it takes a tap";

    // The pause button is under the shade too: its keys open no pause menu over the panel.
    for (const platform::Key key : {platform::Key::Escape, platform::Key::P}) {
        run.game.pushKey(key);
        run.game.step(2);
        EXPECT_FALSE(RunManager::gameIsPaused) << int(key);
        EXPECT_FALSE(run.game.find("Canvas/Pause Menu")->activeSelf()) << int(key);
        EXPECT_TRUE(run.shown(finalInfo));
    }
}

} // namespace

namespace {

// Plays the tutorial as a new player would: at each lesson the card is closed by its own button
// (no steering), or the button the card names is pressed. A lesson that can be passed without its
// press teaches nothing.
TEST(TutorialLessons, EachLessonNeedsThePressItNamesAndTheRunGoesOnWithBothBoxesAfterIt) {
    struct Lesson {
        const char* card;
        const char* button;
        float fromX; // where the ball's flight ends when the card shows
        float toX;
    };
    // Each flight starts out toward the wrong side. The run begins on the left box, so the right
    // lesson is missed without a press; the press moves the ball to x 2, from where the left
    // lesson would be missed in turn.
    const Lesson lessons[] = {{lessonRight, "Canvas/HUD/Right Button", -2.f, 2.f},
                              {lessonLeft, "Canvas/HUD/Left Button", 2.f, -2.f}};
    // Runs one step past the last index on purpose: 0 skips the first press, 1 skips the second,
    // and 2 matches no lesson, so that pass plays the tutorial to its end.
    for (size_t skipped = 0; skipped <= std::size(lessons); ++skipped) {
        SCOPED_TRACE("lesson left without its press: " + std::to_string(skipped));
        TutorialRun run;
        run.game.step();
        EXPECT_NEAR(run.ball().transform().position().x, -2.f, 0.01f) << "a tutorial starts on the left box";
        EXPECT_FALSE(run.game.find("Canvas/HUD/Right Button")->activeInHierarchy())
            << "the buttons come with the first lesson";
        run.game.pushKey(platform::Key::RightArrow);
        run.game.step(2);
        EXPECT_FALSE(run.track().pointsAreTransitioning()) << "no steering before it either";
        for (size_t i = 0; i < std::size(lessons); ++i) {
            const Lesson& lesson = lessons[i];
            // Uses stepUntil and not play(), because the automatic player would steer and hide
            // whether the lesson needs its press.
            ASSERT_TRUE(run.game.stepUntil([&] { return run.shown(lesson.card); }, 120.f));
            EXPECT_EQ(run.game.store().getInt(keys::numberOfGameOver), 0);
            EXPECT_NEAR(run.track().getPoint(1.f).x, lesson.fromX, 0.01f)
                << "the flight misses the lesson's box";
            EXPECT_TRUE(run.game.find("Canvas/HUD/Right Button")->activeInHierarchy());
            const int scoreBefore = run.counter().countedScore;
            if (i == skipped) {
                ASSERT_TRUE(run.game.tap(run.close(lesson.card)));
                ASSERT_TRUE(run.game.stepUntil([&] { return !run.manager().gameStarted; }, 3.f))
                    << "without the press the ball falls";
                EXPECT_EQ(run.counter().countedScore, scoreBefore);
                EXPECT_EQ(run.game.store().getString(keys::tutorialMode), savedTrue);
                // The run is over, so no later lesson can come. The check after the loop then
                // passes over this run, as the groups behind the lessons matter only when both
                // were passed.
                break;
            }
            ASSERT_TRUE(run.game.tap(lesson.button));
            ASSERT_TRUE(run.land());
            EXPECT_NEAR(run.ball().transform().position().x, lesson.toX, 0.01f);
            EXPECT_EQ(run.counter().countedScore, scoreBefore + 1);
        }
        if (skipped < std::size(lessons)) continue;
        EXPECT_EQ(run.game.store().getString(keys::tutorialMode), savedFalse);
        // The groups after the last lesson's keep both boxes: the first steps alone are safe.
        const float lastLessonZ = run.ball().transform().position().z;
        // Counts from 1 because the last lesson's own group is left-only. With that group at z 60,
        // k = 1 looks at 66 and k = 2 at 72. The limit is the spawner's own constant, so the test
        // follows a change of it.
        for (int k = 1; k <= BoxSpawner::groupsWithBothBoxesAfterTutorial; ++k) {
            const BoxGroup* group = run.groupAtZ(lastLessonZ + 6.f * static_cast<float>(k));
            ASSERT_NE(group, nullptr) << k;
            EXPECT_EQ(group->boxGroupState, BoxGroupState::bothSidesOn)
                << "group " << k << " after the lessons";
        }
    }
}

TEST(TutorialLessons, ARunThePlayerNeverSteeredMakesNoBest) {
    // A normal run on the right box hops over the starters on its own; the fall after them is
    // not a record, however far it got.
    {
        RunFixture run(1);
        run.load();
        run.game.step(2);
        ASSERT_TRUE(run.game.stepUntil([&] { return !run.manager().gameStarted; }, 60.f));
        // A score above 0 is needed for the next check to mean something: without it, a best of 0
        // could simply come from a run that scored nothing.
        EXPECT_GT(run.counter().countedScore, 0);
        EXPECT_EQ(run.game.store().getInt(keys::highScore), 0);
        EXPECT_FALSE(run.counter().highScorePassed);
    }
    RunFixture played(1);
    played.load();
    ASSERT_TRUE(played.revealed());
    ASSERT_TRUE(played.game.stepUntil([&] { return played.counter().countedScore >= 3; }, 10.f));
    ASSERT_TRUE(played.game.tap("Canvas/HUD/Left Button"));
    ASSERT_TRUE(played.game.stepUntil([&] { return played.counter().countedScore >= 5; }, 5.f));
    // At least 3 points were made before the tap, so equality with the full count shows that they
    // are included and not just those since. The best is read without waiting for the run to end.
    EXPECT_EQ(played.game.store().getInt(keys::highScore), played.counter().countedScore)
        << "once steered, the whole run counts";
}

} // namespace

namespace {

// A tutorial run lost at a lesson and continued through the offer: the lesson lost with the run
// comes again on the group just ahead (the safe-making gives every other group both boxes), its
// card shows on the way there, and the tutorial ends as an unbroken one does.
TEST(TutorialLessons, AContinuedTutorialRunResumesItsLessonsWhereTheyWere) {
    struct Case {
        size_t lostAt; // the lesson whose group loses its box
        // The lessons still to come after the continue, in order, with nullptr as the end mark.
        // Losing at the first brings back both, losing at the second only the left one.
        const char* cards[2];
    };
    for (const Case c : {Case{0, {lessonRight, lessonLeft}}, Case{1, {lessonLeft, nullptr}}}) {
        SCOPED_TRACE("lost at lesson " + std::to_string(c.lostAt + 1));
        TutorialRun run;
        run.counter().setTotalICoins(400);
        const char* lessons[] = {lessonRight, lessonLeft};
        // Lessons before the lost one are closed and then passed by the automatic player. The lost
        // one's card stays up, so its boxes can be removed while the ball is held.
        for (size_t i = 0; i <= c.lostAt; ++i) {
            ASSERT_TRUE(run.play([&] { return run.shown(lessons[i]); }));
            if (i < c.lostAt) {
                ASSERT_TRUE(run.game.tap(run.close(lessons[i])));
            }
        }
        const float next = std::round(run.ball().transform().position().z / 6.f) * 6.f + 6.f;
        BoxGroup* lost = run.groupAtZ(next);
        ASSERT_NE(lost, nullptr);
        // Both boxes go, so the ball falls whichever side the automatic player steers to once the
        // card is closed.
        lost->rightBox->gameObject().setActive(false);
        lost->leftBox->gameObject().setActive(false);
        ASSERT_TRUE(run.game.tap(run.close(lessons[c.lostAt])));
        ASSERT_TRUE(
            run.play([&] { return run.game.find("Canvas/Continuation Menu")->activeInHierarchy(); }, 5.f));
        ASSERT_TRUE(run.game.tap("Canvas/Continuation Menu/Card/Pay To Continue"));
        ASSERT_TRUE(run.play([&] { return run.manager().gameStarted; }, 10.f));

        // Ahead of the ball: what is left of the lessons, then both boxes again.
        BoxGroup* group = run.ball().detectedBoxGroup.get();
        ASSERT_NE(group, nullptr);
        std::vector<BoxGroupState> ahead;
        // Follows the links from the ball's group for up to four groups. A chain that ends sooner
        // gives a shorter list, which then fails the comparison instead of reading past the end.
        for (BoxGroup* g = group->boxGroupAfterThis.get(); g && ahead.size() < 4;
             g = g->boxGroupAfterThis.get())
            ahead.push_back(g->boxGroupState);
        const std::vector<BoxGroupState> expected =
            c.lostAt == 0 ? std::vector{BoxGroupState::rightSideOn, BoxGroupState::leftSideOn,
                                        BoxGroupState::bothSidesOn, BoxGroupState::bothSidesOn}
                          : std::vector{BoxGroupState::leftSideOn, BoxGroupState::bothSidesOn,
                                        BoxGroupState::bothSidesOn, BoxGroupState::bothSidesOn};
        EXPECT_EQ(ahead, expected);

        for (const char* card : c.cards) {
            if (!card) break;
            SCOPED_TRACE(card);
            ASSERT_TRUE(run.play([&] { return run.shown(card); }, 20.f)) << "the lesson comes again";
            EXPECT_EQ(run.ball().nextBoxGroupState,
                      card == lessonRight ? BoxGroupState::rightSideOn : BoxGroupState::leftSideOn);
            // The steering button does two things at once: it closes the card and turns the ball
            // to the lesson's box, so the run survives the landing.
            ASSERT_TRUE(
                run.game.tap(card == lessonRight ? "Canvas/HUD/Right Button" : "Canvas/HUD/Left Button"));
        }
        ASSERT_TRUE(run.play([&] { return run.spawner().tutorialStepsDoneCount() == 2; }, 20.f));
        EXPECT_EQ(run.game.store().getString(keys::tutorialMode), savedFalse);
        // The fall that led to the paid continue is not counted as a lost run.
        EXPECT_EQ(run.game.store().getInt(keys::numberOfGameOver), 0) << "no run ended on the way";
    }
}

} // namespace
