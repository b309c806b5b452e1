/*
 * Tests an event's handler list: the order of calls, removal by owner and method or by owner
 * alone, and what happens when handlers change the list during an invoke. Handlers write to a
 * local log that is compared after each invoke, so both the calls and their order are checked. The
 * last test uses components as owners and lets the engine destroy one of them.
 */
#include "tests/support/callRecorder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace coreTest;
using ::testing::ElementsAre;

namespace {

// The log is borrowed, so the vector must outlive the listener. One method is const, so that add
// is tried with both kinds of method pointer.
struct Listener {
    std::string name;
    std::vector<std::string>* log;
    void moved(float distance) { log->push_back(name + ":" + std::to_string(int(distance))); }
    void other(float) { log->push_back(name + ":other"); }
    void observe(float) const { log->push_back(name + ":const"); }
};

TEST(Events, HandlersRunInAddOrderAndRemoveByOwnerAndMethod) {
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    Event<float> event;
    EXPECT_FALSE(event.hasHandlers());
    event.add(&a, &Listener::moved);
    event.add(&b, &Listener::moved);
    event.add(&a, &Listener::other);
    // A lambda has no method pointer to name it by, so removal goes through its owner:
    // removeAll(&b) below takes it together with b's two methods.
    event.add(&b, [&log](float) { log.push_back("b:lambda"); });
    event.add(&b, &Listener::observe);
    event.invoke(6.f);
    EXPECT_THAT(log, ElementsAre("a:6", "b:6", "a:other", "b:lambda", "b:const"));

    log.clear();
    event.remove(&a, &Listener::moved); // a's other handler stays
    event.removeAll(&b);
    event.invoke(1.f);
    EXPECT_THAT(log, ElementsAre("a:other"));
    event.remove(&a, &Listener::other);
    EXPECT_FALSE(event.hasHandlers());
}

TEST(Events, AHandlerRemovedWhileTheEventRunsIsNotCalledAfterwards) {
    std::vector<std::string> log;
    Event<> event;
    Listener late{"late", &log};
    // Only the address matters, as the owner to register under.
    int first = 0;
    event.add(&first, [&] {
        log.push_back("first");
        event.removeAll(&late);                                // later in this same invoke
        event.add(&first, [&log] { log.push_back("added"); }); // first called next invoke
    });
    event.add(&late, [&log] { log.push_back("late"); });
    event.invoke();
    EXPECT_THAT(log, ElementsAre("first"));
    log.clear();
    // This run adds a second "added" handler, which again has to wait, so the log shows "added"
    // once.
    event.invoke();
    EXPECT_THAT(log, ElementsAre("first", "added"));
}

TEST(Events, AHandlerCanRemoveItselfAndInvokeAgain) {
    std::vector<std::string> log;
    Event<int> event;
    int owner = 0;
    event.add(&owner, [&](int depth) {
        log.push_back("depth" + std::to_string(depth));
        if (depth == 0) {
            // The running lambda still uses its captures after this line, so its callable has to
            // live until it returns.
            event.removeAll(&owner);
            event.invoke(1); // already removed: not called again
        }
    });
    event.invoke(0);
    EXPECT_THAT(log, ElementsAre("depth0"));
}

struct WorldMover : Component {
    int moves = 0;
    void moveBack(float) { ++moves; }
};

TEST(Events, HandlersOfDestroyedComponentsAreDropped) {
    Engine engine;
    Event<float> returnWorld;
    auto& kept = createGameObject("kept").addComponent<WorldMover>();
    auto& doomed = createGameObject("doomed").addComponent<WorldMover>();
    returnWorld.add(&kept, &WorldMover::moveBack);
    returnWorld.add(&doomed, &WorldMover::moveBack); // never removed by its owner
    destroy(doomed.gameObject());
    // Carries out the destroy request, which by itself leaves the component alive.
    engine.tick(frame);
    returnWorld.invoke(30.f); // would call into freed memory without the owner check
    EXPECT_EQ(kept.moves, 1);
    EXPECT_TRUE(returnWorld.hasHandlers());
}

} // namespace
