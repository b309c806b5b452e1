// A polled pad (the browser's) against its previous frame: presses, a pad arriving with a button
// held, the stick, a pad going away.

#include "platform/input/padKeys.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Keys = std::vector<Key>;

// Describes the full state of a pad, not a change: a button left out of the list counts as
// released.
PadSnapshot pad(std::initializer_list<int> held = {}, float x = 0.f, float y = 0.f) {
    PadSnapshot s;
    s.connected = true;
    for (int i : held)
        s.buttons[static_cast<size_t>(i)] = true;
    s.stickX = x;
    s.stickY = y;
    return s;
}

Keys step(PolledPads& pads, const PadSnapshot& s, int slot = 0) {
    Keys out;
    // The result depends on what this slot was given last, so the order of step() calls matters.
    pads.update(slot, s, out);
    return out;
}

TEST(PolledPads, StandardButtonsPressOnceAndAnArrivingPressIsNotTaken) {
    PolledPads pads;
    EXPECT_EQ(step(pads, pad({0})), Keys{}) << "the press that made the browser show the pad";
    EXPECT_EQ(step(pads, pad({0})), Keys{}) << "held";
    EXPECT_EQ(step(pads, pad()), Keys{});
    struct Case {
        int index;
        Keys keys;
    };
    // Index 3 has no key, so pressing it must yield nothing.
    const Case cases[] = {
        {0, {Key::Return}},   {1, {Key::Escape}},     {9, {Key::P}},           {12, {Key::PadUp}},
        {13, {Key::PadDown}}, {14, {Key::LeftArrow}}, {15, {Key::RightArrow}}, {3, {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(step(pads, pad({c.index})), c.keys) << "button " << c.index;
        EXPECT_EQ(step(pads, pad()), Keys{});
    }
    EXPECT_EQ(step(pads, pad({14, 0})), (Keys{Key::Return, Key::LeftArrow})) << "in the layout's order";
}

TEST(PolledPads, StickSteersOncePerPushAndSlotsAreApart) {
    PolledPads pads;
    // Both slots first see an idle pad, because whatever a pad holds on arrival gives no key.
    step(pads, pad());
    step(pads, pad(), 1);
    EXPECT_EQ(step(pads, pad({}, 0.4f)), Keys{});
    EXPECT_EQ(step(pads, pad({}, 0.6f)), Keys{Key::RightArrow});
    // A push registers somewhere between 0.4 and 0.6 but is released only below 0.3, so dipping to
    // 0.3 and going on to 0.9 is still the same push.
    EXPECT_EQ(step(pads, pad({}, 0.3f)), Keys{}) << "not back at rest yet";
    EXPECT_EQ(step(pads, pad({}, 0.9f)), Keys{});
    // Swinging straight to the other side counts as a new push, with no rest needed between.
    EXPECT_EQ(step(pads, pad({}, -0.9f)), Keys{Key::LeftArrow});
    // Positive y means down.
    EXPECT_EQ(step(pads, pad({}, 0.f, 0.8f), 1), Keys{Key::PadDown}) << "the other pad's stick";
    EXPECT_EQ(step(pads, pad({}, -0.9f)), Keys{}) << "the first pad still held left";

    PadSnapshot gone;
    EXPECT_EQ(step(pads, gone), Keys{});
    EXPECT_EQ(step(pads, pad({}, -0.9f)), Keys{}) << "back with the stick held: arrives without a press";
}

} // namespace
} // namespace platform
