// The ball as the player sees it: flights, landings that score, steering presses early, in the
// middle and late in a flight, a fall that loses the run.

#include "platform/physics/boxCollider.hpp"
#include "tests/support/runFixture.hpp"

#include <gtest/gtest.h>

using namespace runTest;
using platform::Time;

namespace {

// Plays the ball's flight through the whole run scene and checks what the ball, track, score
// counter and run manager agree on. A test loads a RunFixture, brings the ball to a chosen
// fraction of its flight with flyTo, presses a HUD button or takes a box away, then steps to the
// landing and reads the result. The fraction decides what a press does: at 0.3 the flight bends
// while the ball moves, at 0.5 the ball is held until the bend is done, at 0.7 the press is kept
// for the next flight. Loading comes before any of this, since ball, track and menus belong to the
// scene.
constexpr float leftBoxX = -2.f;
constexpr float rightBoxX = 2.f;

// Presses the left steering button the way a thumb does.
void pressLeft(RunFixture& run) {
    // A failed ASSERT returns from this helper only, so the calling test carries on and fails
    // again at its next check.
    ASSERT_TRUE(run.game.tap("Canvas/HUD/Left Button"));
}

TEST(BallBounce, AFlightLastsItsDurationAndEachLandingScoresOne) {
    RunFixture run;
    run.load();
    run.game.step();
    const float flightStart = Time::time();
    ASSERT_TRUE(run.land());
    // The landing is seen only at the end of a frame, so the time may be off by up to a frame and
    // a half, 0.025 s.
    EXPECT_NEAR(Time::time() - flightStart, 0.62f, 1.5f / 60.f);
    EXPECT_EQ(run.counter().countedScore, 1);
    EXPECT_EQ(run.game.find("Canvas/HUD/Score")->getComponent<platform::Text>()->text, "1");
    EXPECT_EQ(run.ball().transform().position(), glm::vec3(rightBoxX, 0.f, 6.f));
    EXPECT_EQ(run.track().transform().position(), glm::vec3(rightBoxX, 0.f, 6.f));

    // Four more flights fit into 3 s (4 x 0.62 = 2.48) and a fifth would need 3.1 s, so the score
    // goes from 1 to 5.
    run.game.stepSeconds(3.f);
    EXPECT_EQ(run.counter().countedScore, 5);
    EXPECT_TRUE(run.manager().gameStarted);
}

TEST(BallBounce, AnEarlyPressBendsTheFlightWhileTheBallFliesOn) {
    RunFixture run;
    run.load();
    // The first flight is nearly over when the curtain has gone: the press comes in the next one.
    ASSERT_TRUE(run.revealed());
    ASSERT_TRUE(run.land());
    const int scoreBefore = run.counter().countedScore;
    ASSERT_TRUE(run.flyTo(0.3f));
    pressLeft(run);
    ASSERT_TRUE(run.track().pointsAreTransitioning());
    float lastT = run.ball().t;
    // The canBounce test also ends the loop if the ball can no longer bounce, so it can't run on
    // after a lost ball.
    while (run.track().pointsAreTransitioning() && run.ball().canBounce) {
        run.game.step();
        // Strictly greater: a ball held for even one frame would repeat its t and fail here.
        EXPECT_GT(run.ball().t, lastT) << "not held";
        lastT = run.ball().t;
    }
    ASSERT_TRUE(run.land());
    EXPECT_FLOAT_EQ(run.ball().transform().position().x, leftBoxX);
    EXPECT_EQ(run.counter().countedScore, scoreBefore + 1);
}

TEST(BallBounce, APressInTheMiddleHoldsTheBallUntilTheBendIsDone) {
    RunFixture run;
    run.load();
    ASSERT_TRUE(run.flyTo(0.5f));
    pressLeft(run);
    // Read after the press, so that it is the value at which the ball is held and not the one
    // before the tap.
    const float heldAt = run.ball().t;
    ASSERT_TRUE(run.ball().isBeingAssisted);
    int heldFrames = 0;
    // The check comes before the step, so the frame that finishes the bend leaves the loop
    // unchecked; the ball may move again from then on.
    while (run.track().pointsAreTransitioning()) {
        EXPECT_EQ(run.ball().t, heldAt);
        run.game.step();
        ++heldFrames;
    }
    EXPECT_GT(heldFrames, 5) << "the ball waited while it moved across";
    run.game.step(2);
    EXPECT_FALSE(run.ball().isBeingAssisted);
    EXPECT_GT(run.ball().t, heldAt);
    ASSERT_TRUE(run.land());
    EXPECT_FLOAT_EQ(run.ball().transform().position().x, leftBoxX);
}

// Too late for this flight, the press is stored in leftMoveHeld. The landing uses it up: it clears
// the flag and starts the bend, and only the landing after that one is on the left.
TEST(BallBounce, ALatePressBendsTheNextFlightFromItsStart) {
    RunFixture run;
    run.load();
    ASSERT_TRUE(run.flyTo(0.7f));
    pressLeft(run);
    EXPECT_FALSE(run.track().pointsAreTransitioning());
    EXPECT_TRUE(run.ball().leftMoveHeld);
    ASSERT_TRUE(run.land());
    EXPECT_FLOAT_EQ(run.ball().transform().position().x, rightBoxX) << "this flight stays straight";
    EXPECT_TRUE(run.track().pointsAreTransitioning()) << "the next one bends from its start";
    EXPECT_FALSE(run.ball().leftMoveHeld);
    ASSERT_TRUE(run.flyTo(0.1f));
    ASSERT_TRUE(run.land());
    EXPECT_FLOAT_EQ(run.ball().transform().position().x, leftBoxX);
}

TEST(BallBounce, PressesThatCannotBendAreIgnoredOrRefusedByTheBandAndTheLastOneDecides) {
    RunFixture run;
    run.load();
    ASSERT_TRUE(run.flyTo(0.2f));
    ASSERT_TRUE(run.game.tap("Canvas/HUD/Right Button")); // already on the right box
    EXPECT_FALSE(run.track().pointsAreTransitioning());
    ASSERT_TRUE(run.land());
    EXPECT_FLOAT_EQ(run.ball().transform().position().x, rightBoxX);

    ASSERT_TRUE(run.flyTo(0.2f));
    pressLeft(run);
    // Point 2 is the end of the flight and its x is relative to the track: 0 is straight ahead,
    // and from the right box at 2 the left box is at -4.
    const float target = run.track().newTrackPoints[2].x;
    ASSERT_TRUE(run.game.tap("Canvas/HUD/Left Button")); // a second press the same way, mid-bend
    EXPECT_EQ(run.track().newTrackPoints[2].x, target);
    ASSERT_TRUE(run.game.tap("Canvas/HUD/Right Button")); // one for the other side turns it round
    EXPECT_EQ(run.track().newTrackPoints[2].x, 0.f) << "back over the right box it started from";
    // The press was used at once to turn the bend round; were it also held, it would steer the
    // next flight a second time.
    EXPECT_FALSE(run.ball().rightMoveHeld);
    ASSERT_TRUE(run.land());
    EXPECT_FLOAT_EQ(run.ball().transform().position().x, rightBoxX);
}

TEST(BallBounce, AFallReportsTheLossAtOnceAndTheBallBurstsASecondLater) {
    RunFixture run;
    run.load();
    run.startGroups();
    // Take the box away under the ball's first landing.
    BoxGroup* next = run.groupAtZ(6.f);
    ASSERT_NE(next, nullptr);
    next->rightBox->gameObject().setActive(false);

    // land() succeeds on a missed box as well: it reports the end of the flight, not a hit.
    ASSERT_TRUE(run.land());
    EXPECT_FALSE(run.manager().gameStarted) << "the loss is reported in the landing frame";
    EXPECT_EQ(run.counter().countedScore, 0);
    EXPECT_FALSE(run.counter().allowedToReadScore);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(run.game.find("Canvas/HUD")->activeSelf());
    GameObject* model = run.game.find("Ball/Ball Model");
    ASSERT_NE(model, nullptr);
    // Taken in the landing frame, before the fall has moved the ball, as the height to measure the
    // drop from.
    const float fallStart = run.ball().transform().position().y;
    // The continuation offer keeps a lost run open for seconds; until it is part of the scene the
    // run would end at 0.8 s and hide the ball, so hold the run manager's wait here.
    run.manager().stopAllRoutines();

    // The two waits, 0.9 s and then 1.1 s in total, enclose the burst one second after the miss.
    run.game.stepSeconds(0.9f);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_LT(run.ball().transform().position().y, fallStart - 2.f) << "it falls meanwhile";
    run.game.stepSeconds(0.2f);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(run.ball().ballRigidbody->isKinematic()) << "it stops where it burst";
}

TEST(BallBounce, TouchingALethalTriggerBurstsTheBallWhereItIs) {
    for (const char* tag : {"Box Obstacle", "Glass Box", "Super Destroyer field"}) {
        // A touch ends the run, so each tag needs a scene of its own.
        RunFixture run;
        run.load();
        GameObject& obstacle = platform::createGameObject("Obstacle");
        obstacle.setTag(tag);
        obstacle.transform().setPosition({rightBoxX, 2.5f, 3.f}); // the top of the first flight
        // As a trigger the box reports the touch without pushing the ball aside.
        obstacle.addComponent<platform::BoxCollider>(glm::vec3(1.f)).setTrigger(true);
        run.game.step();
        ASSERT_TRUE(run.game.stepUntil([&] { return !run.manager().gameStarted; }, 1.f)) << tag;
        const glm::vec3 where = run.ball().transform().position();
        // The touch comes at the side of the box, before the ball's centre has reached z 3, hence
        // the tolerance of a whole unit.
        EXPECT_NEAR(where.z, 3.f, 1.f) << tag;
        EXPECT_FALSE(run.game.find("Ball/Ball Model")->activeSelf()) << tag;
        run.game.stepSeconds(0.5f);
        EXPECT_EQ(run.ball().transform().position(), where) << "it stays where it burst";
    }
}

TEST(BallBounce, ALossOpensTheContinuationOfferAfterItsPauseAndItsEndEndsTheRun) {
    RunFixture run;
    run.load();
    run.startGroups();
    run.groupAtZ(6.f)->rightBox->gameObject().setActive(false);
    ASSERT_TRUE(run.land());
    // The offer opens 0.8 s after the loss: still closed at 0.75 s, open at 0.85 s.
    run.game.stepSeconds(0.75f);
    EXPECT_FALSE(run.game.find("Canvas/Continuation Menu")->activeSelf());
    run.game.stepSeconds(0.1f);
    EXPECT_TRUE(run.game.find("Canvas/Continuation Menu")->activeSelf());
    EXPECT_FALSE(run.game.find("Canvas/Game End Menu")->activeSelf());
    // Nobody answers the offer, and five seconds are enough for it to run out and hand over to the
    // game-end menu.
    run.game.stepSeconds(5.f);
    EXPECT_TRUE(run.game.find("Canvas/Game End Menu")->activeSelf());
    // Exactly one: the loss and the end of the offer together count as a single game over.
    EXPECT_EQ(run.game.store().getInt(keys::numberOfGameOver), 1);
}

TEST(BallBounce, SpeedStepsShortenLaterFlightsAndQuickenBends) {
    RunFixture run;
    run.load();
    run.game.step();
    const float bendSpeed = run.track().speedOfTrackChangeSmooth;
    run.manager().increaseGameSpeed(0.027f);
    // The step is taken off the duration in seconds, 0.62 - 0.027 = 0.593, while the bend speed is
    // multiplied by 1.05.
    EXPECT_FLOAT_EQ(run.ball().bounceDuration, 0.62f - 0.027f);
    EXPECT_FLOAT_EQ(run.track().speedOfTrackChangeSmooth, bendSpeed * 1.05f);
    EXPECT_FLOAT_EQ(run.ball().bounceDurationInUse, 0.62f) << "the flight under way keeps its time";
    ASSERT_TRUE(run.land());
    // The landing is where the new duration is taken over; changing it in mid-flight would make
    // the ball jump along its curve.
    EXPECT_FLOAT_EQ(run.ball().bounceDurationInUse, 0.62f - 0.027f);
}

} // namespace
