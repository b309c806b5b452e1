// Gamepads through SDL's own virtual joystick, mapped as a game controller: hot-plug, the
// buttons' keys, the stick's threshold and its rest, rumble on a pad that has none.

#include "platform/app/desktop/sdlGamepads.hpp"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {
namespace {

class GamepadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL drops joystick input while the program has no focused window, and these tests open
        // none. The hint is set before SDL_Init so that it holds from the start.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
#if defined(__SANITIZE_ADDRESS__)
        // D-Bus keeps a start-up allocation until the process ends; not ours to free.
        __lsan::ScopedDisabler systemAllocations;
#endif
        // A skip here leaves out the test body, but GoogleTest still calls TearDown, which
        // therefore has to cope with no pad attached.
        if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0)
            GTEST_SKIP() << "no SDL controller layer: " << SDL_GetError();
    }
    void TearDown() override {
        // The pads are closed while SDL is still running; the member itself is destroyed only
        // after SDL_Quit.
        pads.closeAll();
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        SDL_Quit();
    }

    void attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Full counts of axes and buttons let press() and stick() pass the controller enum values
        // straight on as joystick indices.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        // A failed ASSERT returns from this helper only and the test body goes on, which is why
        // the tests assert connected() after attaching.
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index); // the handle that sets the virtual pad's state
        ASSERT_NE(joystick, nullptr);
    }
    // Setting index back to -1 keeps TearDown from detaching the same device a second time.
    void detach() {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(index);
        index = -1;
    }
    // Everything SDL has to tell, through the pads; what was not a pad's is counted apart.
    std::vector<InputEvent> pump() {
        std::vector<InputEvent> out;
        // Values set on the virtual pad become queued events only at an update, so this runs
        // before the queue is drained.
        SDL_JoystickUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            pads.translate(event, out);
        return out;
    }
    std::vector<Key> keys(const std::vector<InputEvent>& events) {
        std::vector<Key> out;
        for (const InputEvent& e : events)
            if (e.type == InputEvent::Type::keyDown) out.push_back(e.key);
        return out;
    }
    // Press and release are pumped separately, so a key wrongly sent on release can't be mistaken
    // for one sent on the press.
    std::vector<Key> press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        auto down = keys(pump());
        SDL_JoystickSetVirtualButton(joystick, button, 0);
        EXPECT_TRUE(keys(pump()).empty()) << "a release is no key";
        return down;
    }
    // The axis keeps its value until the next call, so a series of calls plays out as one
    // continuous movement of the stick.
    std::vector<Key> stick(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, value);
        return keys(pump());
    }

    SdlGamepads pads;
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

using Keys = std::vector<Key>;

TEST_F(GamepadTest, PlugInPressUnplugAndPlugInAgain) {
    pump();
    EXPECT_EQ(pads.connected(), 0);
    attach();
    pump();
    ASSERT_EQ(pads.connected(), 1) << "a pad plugged in while the game runs is opened";

    struct Case {
        SDL_GameControllerButton button;
        Keys keys;
    };
    // Left and right share the keyboard's arrow keys, but up and down have pad keys of their own.
    // X has no key, so its press must give an empty list.
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Key::LeftArrow}},
                          {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Key::RightArrow}},
                          {SDL_CONTROLLER_BUTTON_DPAD_UP, {Key::PadUp}},
                          {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {Key::PadDown}},
                          {SDL_CONTROLLER_BUTTON_A, {Key::Return}},
                          {SDL_CONTROLLER_BUTTON_B, {Key::Escape}},
                          {SDL_CONTROLLER_BUTTON_START, {Key::P}},
                          {SDL_CONTROLLER_BUTTON_X, {}}};
    for (const Case& c : cases)
        EXPECT_EQ(press(c.button), c.keys) << "button " << c.button;

    pads.rumble(0.5f, 1.f, 40); // the virtual pad has no motors: nothing happens, nothing breaks

    // The pads learn of the removal from the event that the next pump passes to them, so
    // connected() is checked after it.
    detach();
    pump();
    EXPECT_EQ(pads.connected(), 0);
    attach();
    pump();
    ASSERT_EQ(pads.connected(), 1);
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_A), Keys{Key::Return}) << "the pad plugged in again works";
}

TEST_F(GamepadTest, TheStickSteersOncePerPushPastHalfItsTravel) {
    attach();
    pump();
    ASSERT_EQ(pads.connected(), 1);
    // 12000 is about 37% of the full 32767 and 20000 about 61%, so the two values lie on either
    // side of the half-way threshold.
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 12000), Keys{}) << "under half way";
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), Keys{Key::RightArrow});
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), Keys{}) << "held over: still one steer";
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 12000), Keys{}) << "easing back a little does not re-arm";
    // The stick went 32767, 12000, 20000 without coming to rest, so this second crossing of the
    // threshold is still the same push.
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), Keys{});
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 0), Keys{});
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), Keys{Key::RightArrow}) << "back to rest re-arms";
    // From 20000 straight to -32768 no value at rest is seen in between. A push to the opposite
    // side counts as a new one without re-arming first.
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, -32768), Keys{Key::LeftArrow}) << "straight across steers";
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 0), Keys{});
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTY, 30000), Keys{Key::PadDown}) << "the stick's y grows downwards";
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTY, -30000), Keys{Key::PadUp});
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_RIGHTX, 30000), Keys{}) << "the right stick does nothing";
}

} // namespace
} // namespace platform
