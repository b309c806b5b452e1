/*
 * Checks when coroutine routines run, wait and end, as seen from the component that owns them. A
 * routine runs inside startRoutine up to its first wait, after which engine.tick resumes it until
 * it finishes, is stopped or loses its owner. Progress is noted as text, in Host::steps or in the
 * recorder's shared calls, and mostly compared as a whole list, so the order counts as much as the
 * content. Each test creates its Engine first, because game objects are made in it and only its
 * ticks move the waits on.
 */
#include "tests/support/callRecorder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace coreTest;
using ::testing::ElementsAre;

namespace {

// Runs whatever routine a test hands it and notes the routine's progress.
class Host : public Component {
  public:
    std::vector<std::string> steps;
    // Used once: update clears it after the start, so later frames do not start the routine again.
    std::function<Routine(Host&)> startInUpdate;
    RoutineHandle started;

    // The notes on either side of startRoutine show that the routine's first part runs inside that
    // call. Give startInUpdate a plain function or a lambda without captures: clearing it destroys
    // the stored callable, and a coroutine made from a capturing lambda still reads its captures
    // there.
    void update() override {
        if (!startInUpdate) return;
        steps.push_back("update:start");
        started = startRoutine(startInUpdate(*this));
        steps.push_back("update:started");
        startInUpdate = nullptr;
    }
};

Routine countDown(Host& host) {
    for (int i = 3; i > 0; --i) {
        host.steps.push_back(std::to_string(i));
        co_await waitForSeconds(1.f);
    }
    host.steps.push_back("go");
}

TEST(Routines, StartedInUpdateRunsToItsFirstWaitAtOnce) {
    Engine engine;
    auto& host = createGameObject("host").addComponent<Host>();
    host.startInUpdate = countDown;
    engine.tick(frame);
    EXPECT_THAT(host.steps, ElementsAre("update:start", "3", "update:started"));
    // One second of 1/60 s frames: the wait ends in the 60th frame after it began, not before.
    for (int i = 0; i < 59; ++i)
        engine.tick(frame);
    // After 59 more frames the wait is one short of its 60, so the list still holds only the three
    // notes of the first tick.
    EXPECT_EQ(host.steps.size(), 3u);
    engine.tick(frame);
    EXPECT_THAT(host.steps, ElementsAre("update:start", "3", "update:started", "2"));
}

Routine waitScaled(Host& host) {
    co_await waitForSeconds(0.5f);
    host.steps.push_back("scaled");
}
Routine waitReal(Host& host) {
    co_await waitForRealSeconds(0.5f);
    host.steps.push_back("real");
}

TEST(Routines, ScaledWaitsStandStillAtTimeScaleZeroRealWaitsDoNot) {
    Engine engine;
    auto& host = createGameObject("host").addComponent<Host>();
    host.startRoutine(waitScaled(host));
    host.startRoutine(waitReal(host));
    // Both waits have already begun, so the scale must act on a wait in progress and not just on
    // its length at the start.
    Time::setTimeScale(0.f);
    for (int i = 0; i < 29; ++i)
        engine.tick(frame);
    EXPECT_TRUE(host.steps.empty());
    engine.tick(frame); // 30 frames of 1/60 s: half a real second
    EXPECT_THAT(host.steps, ElementsAre("real"));
    for (int i = 0; i < 120; ++i)
        engine.tick(frame);
    EXPECT_THAT(host.steps, ElementsAre("real"));

    Time::setTimeScale(1.f);
    // No time counted for the scaled wait while the scale was zero, so it still needs its full 30
    // frames: nothing after 29, done on the next.
    for (int i = 0; i < 29; ++i)
        engine.tick(frame);
    EXPECT_THAT(host.steps, ElementsAre("real"));
    engine.tick(frame);
    EXPECT_THAT(host.steps, ElementsAre("real", "scaled"));
}

// Has no end of its own, so only a stop from outside finishes it.
Routine everyFrame(Host& host) {
    for (;;) {
        host.steps.push_back("tick");
        co_await nextFrame();
    }
}

TEST(Routines, DeactivatingTheObjectStopsItsRoutinesDisablingTheComponentDoesNot) {
    Engine engine;
    auto& object = createGameObject("host");
    auto& host = object.addComponent<Host>();
    RoutineHandle handle = host.startRoutine(everyFrame(host));
    engine.tick(frame);
    // One note comes from the start itself and one from the tick.
    EXPECT_EQ(host.steps.size(), 2u);

    host.setEnabled(false);
    engine.tick(frame);
    EXPECT_EQ(host.steps.size(), 3u);
    EXPECT_TRUE(host.isRoutineRunning(handle));

    object.setActive(false);
    // The stop takes effect within setActive, without waiting for a tick.
    EXPECT_FALSE(host.isRoutineRunning(handle));
    object.setActive(true);
    for (int i = 0; i < 3; ++i)
        engine.tick(frame);
    EXPECT_EQ(host.steps.size(), 3u) << "a stopped routine does not come back with its object";

    // And on an inactive object a routine does not start at all.
    object.setActive(false);
    // The handle that comes back tests as false, and the refusal is logged as a warning.
    EXPECT_FALSE(host.startRoutine(everyFrame(host)));
    EXPECT_TRUE(Log::contains(LogLevel::warning, "inactive"));
}

// Locals of a routine frame report their own destruction, so a test sees the frame go.
struct FrameGuard {
    int* alive;
    explicit FrameGuard(int* counter) : alive(counter) { ++*alive; }
    ~FrameGuard() { --*alive; }
};

Routine innerWait(int* alive, Host& host) {
    FrameGuard guard(alive);
    // The test adds one note per started chain, three in all, so this condition stays false and
    // the routine can only leave by being destroyed.
    co_await waitUntil([&host] { return host.steps.size() > 99; });
    host.steps.push_back("never");
}

Routine outerWait(int* alive, Host& host) {
    FrameGuard guard(alive);
    host.steps.push_back("outer");
    co_await innerWait(alive, host);
    host.steps.push_back("never");
}

TEST(Routines, StoppingMidWaitDestroysTheWholeChainOfFrames) {
    Engine engine;
    auto& host = createGameObject("host").addComponent<Host>();
    int alive = 0;
    // The counter is declared after the engine and so goes out of scope before it. Every chain
    // must therefore have ended by the end of the test, or its guards would write to a dead
    // variable.
    RoutineHandle a = host.startRoutine(outerWait(&alive, host));
    host.startRoutine(outerWait(&alive, host));
    // Two chains of two frames each, outer and inner. Stopping one must bring the count to 2; 3
    // would mean that the inner frame was left behind.
    EXPECT_EQ(alive, 4);
    engine.tick(frame);
    host.stopRoutine(a);
    EXPECT_EQ(alive, 2);
    host.stopAllRoutines();
    EXPECT_EQ(alive, 0);

    host.startRoutine(outerWait(&alive, host));
    destroy(host.gameObject());
    // destroy only marks the object; the tick carries it out, and host must not be used after
    // that.
    engine.tick(frame);
    EXPECT_EQ(alive, 0) << "destroying the object destroys its routines' frames";
}

Routine nested(Host& host) {
    host.steps.push_back("outer:before");
    // The host is handed over as a parameter because a coroutine's frame keeps its parameters,
    // while captures stay in the lambda object.
    co_await [](Host& h) -> Routine {
        h.steps.push_back("inner:first");
        co_await nextFrame();
        h.steps.push_back("inner:second");
    }(host);
    host.steps.push_back("outer:after");
}

TEST(Routines, AwaitingARoutineRunsItToItsEndFirst) {
    Engine engine;
    auto& host = createGameObject("host").addComponent<Host>();
    host.startRoutine(nested(host));
    EXPECT_THAT(host.steps, ElementsAre("outer:before", "inner:first"));
    engine.tick(frame);
    // The outer routine goes on in the same tick in which the inner one ends; the return costs no
    // extra frame.
    EXPECT_THAT(host.steps, ElementsAre("outer:before", "inner:first", "inner:second", "outer:after"));
}

Routine conditions(Host& host, bool& flag) {
    co_await waitUntil([] { return true; }); // already true: no wait at all
    host.steps.push_back("until:true");
    // The flag is captured by reference so that the routine sees the test's later changes.
    co_await waitUntil([&flag] { return flag; });
    host.steps.push_back("until:flag");
    co_await waitWhile([&flag] { return flag; });
    host.steps.push_back("while:flag");
}

TEST(Routines, ConditionsAreTestedAtTheAwaitThenOncePerFrame) {
    Engine engine;
    auto& host = createGameObject("host").addComponent<Host>();
    bool flag = false;
    host.startRoutine(conditions(host, flag));
    EXPECT_THAT(host.steps, ElementsAre("until:true"));
    engine.tick(frame);
    flag = true;
    // Setting the flag runs nothing by itself; the condition is looked at again in the next tick.
    EXPECT_EQ(host.steps.size(), 1u);
    engine.tick(frame);
    EXPECT_THAT(host.steps, ElementsAre("until:true", "until:flag"));
    flag = false;
    // The waitWhile began in the previous tick with the flag still true, so this is the first
    // check that can end it.
    engine.tick(frame);
    EXPECT_THAT(host.steps, ElementsAre("until:true", "until:flag", "while:flag"));
}

// Notes the frame steps around a routine that waits for the end of the frame.
class EndOfFrameHost : public Component {
  public:
    void update() override { calls().push_back("update"); }
    void lateUpdate() override { calls().push_back("lateUpdate"); }
    Routine run() {
        for (int i = 0; i < 2; ++i) {
            co_await endOfFrame();
            calls().push_back("endOfFrame");
        }
        co_await nextFrame();
        calls().push_back("nextFrame");
    }
};

// The routine starts before the first tick, so its first wait ends in that same frame. The second
// ends a frame later, and the nextFrame wait that follows resumes in the third frame, between
// update and lateUpdate.
TEST(Routines, EndOfFrameResumesAfterLateUpdateAndNextFrameAfterUpdate) {
    Engine engine;
    auto& host = createGameObject("host").addComponent<EndOfFrameHost>();
    host.startRoutine(host.run());
    engine.tick(frame);
    engine.tick(frame);
    engine.tick(frame);
    EXPECT_THAT(takeCalls(), ElementsAre("update", "lateUpdate", "endOfFrame", //
                                         "update", "lateUpdate", "endOfFrame", //
                                         "update", "nextFrame", "lateUpdate"));
}

Routine stopsItself(Host& host) {
    host.steps.push_back("before");
    host.gameObject().setActive(false);
    // Deactivation does not cut off running code: this line is still reached, and the routine ends
    // at the co_await below.
    host.steps.push_back("after");
    co_await nextFrame();
    host.steps.push_back("never");
}

TEST(Routines, ARoutineThatDeactivatesItsObjectEndsAtItsNextWait) {
    Engine engine;
    auto& host = createGameObject("host").addComponent<Host>();
    host.startRoutine(stopsItself(host));
    // The object is active again before the tick, so the missing "never" shows that the routine
    // was really stopped and not merely paused.
    host.gameObject().setActive(true);
    engine.tick(frame);
    EXPECT_THAT(host.steps, ElementsAre("before", "after"));
}

} // namespace

namespace {

// Takes no Host parameter, since such a reference would dangle as soon as the load returns.
Routine loadsAnotherScene() {
    // Outside a frame the load is immediate: it destroys this routine's own component mid-run.
    Engine::current().loadSceneNow([](Scene& s) { s.createGameObject("next"); }, "Next");
    co_await nextFrame();
}

TEST(Routines, ARoutineWhoseOwnerIsDestroyedWhileItRunsEndsCleanly) {
    Engine engine;
    engine.loadSceneNow([](Scene& s) { s.createGameObject("host").addComponent<Host>(); }, "First");
    Host* host = findObjectOfType<Host>();
    ASSERT_NE(host, nullptr);
    host->startRoutine(loadsAnotherScene());
    // The load has run inside startRoutine, so the host pointer is dead by now; the test searches
    // for a Host again instead of using it.
    EXPECT_EQ(findObjectOfType<Host>(), nullptr);
    // The frame is already gone here, before any tick has had a chance to clear it up.
    EXPECT_EQ(engine.routines().liveCount(), 0u);
    engine.tick(frame);
    EXPECT_NE(GameObject::find("next"), nullptr);
}

} // namespace
