// Trigger enters: once per start of an overlap, on every component of both objects, and only
// while both colliders are live.

#include "tests/support/physicsFixture.hpp"

namespace platform {
namespace {

using Names = std::vector<std::string>;

// Both lists are compared whole, so they check the number of calls as well as the names. A call on
// each overlapping step would fill them with repeated entries.
TEST_F(PhysicsTest, TriggerEnterOncePerOverlapStartOnBothObjects) {
    GameObject& gate = boxAt("Gate", {0, 0, 5}, glm::vec3(1.0f), true);
    ContactLog& gateFirst = gate.addComponent<ContactLog>();
    ContactLog& gateSecond = gate.addComponent<ContactLog>();
    GameObject& ball = ballAt("Ball", {0, 0, 0}, 0.25f, true);
    ContactLog& ballLog = ball.addComponent<ContactLog>();

    // The kinematic ball passes through the gate over several steps.
    for (float z = 0.0f; z <= 10.0f; z += 0.25f) {
        // A step of 0.25 is much shorter than the gate, so the ball can't jump over it. The last
        // position, z = 10, is clear of the gate at z = 5, so the first overlap has ended before
        // the ball is put back.
        ball.transform().setPosition({0, 0, z});
        step();
    }
    EXPECT_EQ(gateFirst.triggeredBy, Names{"Ball"});
    EXPECT_EQ(gateSecond.triggeredBy, Names{"Ball"});
    EXPECT_EQ(ballLog.triggeredBy, Names{"Gate"});

    // Back through it: a new overlap, a new call.
    ball.transform().setPosition({0, 0, 5});
    step(3);
    // The extra parentheses are needed because the preprocessor would split the macro's arguments
    // at the comma inside the braces.
    EXPECT_EQ(gateFirst.triggeredBy, (Names{"Ball", "Ball"}));
    EXPECT_EQ(ballLog.triggeredBy, (Names{"Gate", "Gate"}));
}

// Each case spoils one condition before the first step, so its overlap never starts with
// everything live. The control at the end shows that the same set-up does make calls when nothing
// is changed.
TEST_F(PhysicsTest, NoTriggerEnterWithoutBothCollidersLive) {
    struct Case {
        const char* what;
        std::function<void(GameObject& gate, GameObject& ball)> arrange;
        // The two objects are counted apart because a disabled log silences only itself: with the
        // gate's log off, the ball still gets its call (0 and 1).
        size_t gateCalls;
        size_t ballCalls;
    };
    const Case cases[] = {
        {"trigger collider disabled",
         [](GameObject& gate, GameObject&) { gate.getComponent<Collider>()->setEnabled(false); }, 0, 0},
        {"ball collider disabled",
         [](GameObject&, GameObject& ball) { ball.getComponent<Collider>()->setEnabled(false); }, 0, 0},
        {"ball inactive", [](GameObject&, GameObject& ball) { ball.setActive(false); }, 0, 0},
        {"gate's parent inactive",
         [this](GameObject& gate, GameObject&) {
             // The gate itself stays active here. Only its parent is switched off, and that has to
             // be enough to take the gate's collider out.
             GameObject& parent = engine.createGameObject("Parent");
             parent.transform().setPosition(gate.transform().position());
             gate.transform().setParent(&parent.transform());
             parent.setActive(false);
         },
         0, 0},
        {"neither has a rigid body",
         [this](GameObject&, GameObject& ball) {
             engine.destroy(*ball.getComponent<Rigidbody>());
             engine.tick(0.0f); // a frame with no fixed step, for the destruction to happen
         },
         0, 0},
        {"the gate's log disabled",
         [](GameObject& gate, GameObject&) { gate.getComponent<ContactLog>()->setEnabled(false); }, 0, 1},
        {"both live (control)", [](GameObject&, GameObject&) {}, 1, 1},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing removes the objects of earlier cases, so a shared position would let a new ball
        // overlap an old gate and spoil the counts.
        x += 10.0f; // each case far from the others
        GameObject& gate = boxAt("Gate", {x, 0, 0}, glm::vec3(1.0f), true);
        ContactLog& gateLog = gate.addComponent<ContactLog>();
        GameObject& ball = ballAt("Ball", {x, 0, 0}, 0.25f, true);
        ContactLog& ballLog = ball.addComponent<ContactLog>();
        c.arrange(gate, ball);
        // Three steps rather than one, so the control's count of 1 also shows that a lasting
        // overlap isn't reported again.
        step(3);
        EXPECT_EQ(gateLog.triggeredBy.size(), c.gateCalls);
        EXPECT_EQ(ballLog.triggeredBy.size(), c.ballCalls);
    }
}

TEST_F(PhysicsTest, HandlerThatSwitchesThePairOffEndsItsCalls) {
    struct Case {
        const char* what;
        // With `on` false it breaks the pair from inside a handler, and with `on` true it undoes
        // exactly that change.
        std::function<void(GameObject& gate, GameObject& ball, bool on)> switchPair;
    };
    const Case cases[] = {
        {"disables the trigger collider",
         [](GameObject& gate, GameObject&, bool on) { gate.getComponent<Collider>()->setEnabled(on); }},
        {"disables the ball's collider",
         [](GameObject&, GameObject& ball, bool on) { ball.getComponent<Collider>()->setEnabled(on); }},
        {"hides the ball", [](GameObject&, GameObject& ball, bool on) { ball.setActive(on); }},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 10.0f;
        // The gate is made first, so its components are called first.
        GameObject& gate = boxAt("Gate", {x, 0, 0}, glm::vec3(1.0f), true);
        ContactLog& reacting = gate.addComponent<ContactLog>();
        ContactLog& later = gate.addComponent<ContactLog>();
        GameObject& ball = ballAt("Ball", {x, 0, 0}, 0.25f, true);
        ContactLog& ballLog = ball.addComponent<ContactLog>();
        // This runs in the middle of the step's calls, after the first log has recorded its entry
        // and before the other two logs have been reached.
        reacting.reaction = [&](Collider&) { c.switchPair(gate, ball, false); };

        step();
        EXPECT_EQ(reacting.triggeredBy.size(), 1u);
        EXPECT_TRUE(later.triggeredBy.empty());
        EXPECT_TRUE(ballLog.triggeredBy.empty());

        // Switched back on while still overlapping, before any step has seen the pair apart:
        // that is a new start all the same.
        reacting.reaction = nullptr;
        // The reaction has been cleared first, or it would switch the pair off again. The first
        // start reached only `reacting` and the second reaches all three, hence the counts 2, 1
        // and 1.
        c.switchPair(gate, ball, true);
        step(3);
        EXPECT_EQ(reacting.triggeredBy.size(), 2u);
        EXPECT_EQ(later.triggeredBy.size(), 1u);
        EXPECT_EQ(ballLog.triggeredBy.size(), 1u);
    }
}

TEST_F(PhysicsTest, NothingMovesOrTouchesAtTimeScaleZero) {
    boxAt("Gate", {0, 5, 0}, glm::vec3(2.0f), true);
    // This ball is not kinematic, so it would fall as soon as a fixed step ran. An unchanged
    // height therefore shows that no step moved it.
    GameObject& ball = ballAt("Ball", {0, 5, 0}, 0.25f, false);
    ContactLog& ballLog = ball.addComponent<ContactLog>();

    Time::setTimeScale(0.0f);
    for (int frame = 0; frame < 30; ++frame)
        engine.tick(1.0f / 60.0f);
    EXPECT_EQ(ball.transform().position(), glm::vec3(0, 5, 0));
    EXPECT_TRUE(ballLog.triggeredBy.empty());

    Time::setTimeScale(1.0f);
    // Three frames of 1/60 s give 0.05 s of scaled time. The ball has started to fall but is still
    // inside the gate, so its one entry is expected now.
    for (int frame = 0; frame < 3; ++frame)
        engine.tick(1.0f / 60.0f);
    EXPECT_LT(ball.transform().position().y, 5.0f);
    EXPECT_EQ(ballLog.triggeredBy, Names{"Gate"});
}

} // namespace
} // namespace platform
