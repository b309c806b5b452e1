/*
 * Queues focus events in the static Input and ticks an engine that holds an InputModule, to show
 * that a component hears of them during the tick and not when they are pushed. A recorder
 * component keeps the flags it receives, in order.
 */
#include "platform/core/core.hpp"
#include "platform/input/input.hpp"
#include "platform/input/inputModule.hpp"

#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

class PauseRecorder : public Component {
  public:
    std::vector<bool> calls;
    void onApplicationPause(bool paused) override { calls.push_back(paused); }
};

void pushFocus(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    Input::pushEvent(e);
}

} // namespace

TEST(ApplicationPause, FocusChangesReachComponentsAtTheInputStep) {
    Input::reset();
    InputModule input;
    Engine engine;
    engine.addModule(&input);
    auto& recorder = createGameObject("listener").addComponent<PauseRecorder>();

    pushFocus(InputEvent::Type::focusLost);
    EXPECT_TRUE(recorder.calls.empty()) << "nothing happens before the frame runs";
    engine.tick(1.f / 60.f);
    // The flag means paused, so losing focus arrives as true and regaining it as false.
    EXPECT_EQ(recorder.calls, std::vector<bool>{true});

    pushFocus(InputEvent::Type::focusGained);
    engine.tick(1.f / 60.f);
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true, false}));
}
