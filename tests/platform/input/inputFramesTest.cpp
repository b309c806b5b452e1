/*
 * Feeds scripted events to the static Input one frame at a time and checks the touches, keys and
 * focus changes it then reports. Small builders make the events, frame() queues a list of them and
 * advances once, and expectTouches() compares the touch list by index. Touches are read after the
 * advance, so each frame() call stands for one step in a touch's life. The fixture resets Input
 * before each test because its state is static and would otherwise carry over.
 */
#include "platform/input/input.hpp"

#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

InputEvent touchEvent(InputEvent::Type type, int finger, glm::vec2 position) {
    InputEvent e;
    e.type = type;
    e.fingerId = finger;
    e.position = position;
    return e;
}
InputEvent down(int finger, glm::vec2 p) {
    return touchEvent(InputEvent::Type::touchDown, finger, p);
}
InputEvent move(int finger, glm::vec2 p) {
    return touchEvent(InputEvent::Type::touchMove, finger, p);
}
InputEvent up(int finger, glm::vec2 p) {
    return touchEvent(InputEvent::Type::touchUp, finger, p);
}
InputEvent cancel(int finger, glm::vec2 p) {
    return touchEvent(InputEvent::Type::touchCancel, finger, p);
}

InputEvent simple(InputEvent::Type type, Key key = Key::None) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

// One frame: push the events, advance, return the focus changes of that frame.
std::vector<bool> frame(std::initializer_list<InputEvent> events) {
    for (const InputEvent& e : events)
        Input::pushEvent(e);
    // Starts empty, so the returned flags belong to this frame alone: false for focus lost, true
    // for focus gained.
    std::vector<bool> focus;
    Input::advanceFrame(focus);
    return focus;
}

struct Seen {
    int finger;
    TouchPhase phase;
};

void expectTouches(std::initializer_list<Seen> expected) {
    // A failed ASSERT returns from this helper, not from the calling test. It keeps getTouch(i)
    // from being asked for an index past the count.
    ASSERT_EQ(Input::touchCount(), static_cast<int>(expected.size()));
    int i = 0;
    for (const Seen& s : expected) {
        EXPECT_EQ(Input::getTouch(i).fingerId, s.finger) << "touch " << i;
        EXPECT_EQ(Input::getTouch(i).phase, s.phase) << "touch " << i;
        ++i;
    }
}

class InputFrames : public ::testing::Test {
  protected:
    void SetUp() override { Input::reset(); }
};

} // namespace

TEST_F(InputFrames, OneFingerGoesThroughEveryPhaseAndLeavesAfterEnding) {
    frame({down(0, {10, 20})});
    expectTouches({{0, TouchPhase::began}});
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(10, 20));

    frame({});
    expectTouches({{0, TouchPhase::stationary}});

    // Both moves fold into one phase. The delta runs from last frame's (10, 20) to the final (30,
    // 25), giving (20, 5), while startPosition stays where the finger went down.
    frame({move(0, {15, 20}), move(0, {30, 25})});
    expectTouches({{0, TouchPhase::moved}});
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(20, 5));
    EXPECT_EQ(Input::getTouch(0).startPosition, glm::vec2(10, 20));

    frame({move(0, {30, 25})}); // a motion report that goes nowhere is not a move
    expectTouches({{0, TouchPhase::stationary}});

    frame({up(0, {31, 25})});
    expectTouches({{0, TouchPhase::ended}});

    frame({});
    expectTouches({});
}

TEST_F(InputFrames, TwoFingersKeepTheirOwnPhasesAndOrder) {
    frame({down(3, {0, 0})});
    frame({down(7, {100, 100}), move(3, {5, 0})});
    expectTouches({{3, TouchPhase::moved}, {7, TouchPhase::began}});

    // The cancelled touch keeps index 0 for this frame; once it is dropped, finger 7 moves up to
    // index 0.
    frame({cancel(3, {5, 0})});
    expectTouches({{3, TouchPhase::cancelled}, {7, TouchPhase::stationary}});

    frame({up(7, {100, 100})});
    expectTouches({{7, TouchPhase::ended}});
}

TEST_F(InputFrames, TapWithinOneFrameShowsBeganThenEnded) {
    // A touch shows one phase per frame, so the downs win here and the later move and ups of
    // fingers 0 and 1 wait for the next frame. Finger 2 has no up and turns stationary instead.
    frame({down(0, {50, 50}), move(0, {60, 50}), up(0, {60, 50}), down(1, {5, 5}), up(1, {5, 5}),
           down(2, {9, 9})});
    expectTouches({{0, TouchPhase::began}, {1, TouchPhase::began}, {2, TouchPhase::began}});
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(50, 50)) << "began reports where the finger went down";

    frame({});
    expectTouches({{0, TouchPhase::ended}, {1, TouchPhase::ended}, {2, TouchPhase::stationary}});
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(60, 50));

    frame({});
    expectTouches({{2, TouchPhase::stationary}});
}

TEST_F(InputFrames, SameFingerPressedAgainRightAfterReleaseStartsANewTouchNextFrame) {
    frame({down(0, {0, 0})});
    // The ending touch still occupies this finger id, so the new press is held back a frame
    // instead of merging into it.
    frame({up(0, {0, 0}), down(0, {9, 9})});
    expectTouches({{0, TouchPhase::ended}});
    frame({});
    expectTouches({{0, TouchPhase::began}});
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(9, 9));
}

TEST_F(InputFrames, LosingFocusCancelsHeldFingersAndReportsThePause) {
    frame({down(0, {0, 0})});
    // No touch event is sent for finger 0: the loss of focus alone cancels it.
    const std::vector<bool> focus = frame({simple(InputEvent::Type::focusLost)});
    EXPECT_EQ(focus, std::vector<bool>{false});
    expectTouches({{0, TouchPhase::cancelled}});

    EXPECT_EQ(frame({simple(InputEvent::Type::focusGained)}), std::vector<bool>{true});
    expectTouches({});
}

TEST_F(InputFrames, KeyDownIsTrueOnlyInTheFrameTheKeyWentDown) {
    frame({simple(InputEvent::Type::keyDown, Key::Escape)});
    EXPECT_TRUE(Input::getKeyDown(Key::Escape));
    EXPECT_FALSE(Input::getKeyDown(Key::UpArrow));
    frame({});
    EXPECT_FALSE(Input::getKeyDown(Key::Escape));
}
