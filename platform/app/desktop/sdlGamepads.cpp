/*
 * Opens and closes SDL game controllers as they come and go, and turns their button presses and
 * left-stick moves into key-down events. Device events maintain the list of open pads; button and
 * axis events are looked up in that list by instance id, so input from a pad that is not open is
 * swallowed without effect. Stick input also depends on state kept per pad: the side each axis was
 * last on decides, with the new side, which key a move gives.
 */
#include "platform/app/desktop/sdlGamepads.hpp"

#include "platform/core/log.hpp"
#include "platform/input/padKeys.hpp"

#include <algorithm>
#include <string>

namespace platform {

namespace {

PadButton padButtonFor(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::down;
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::confirm;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::start;
    default:
        return PadButton::other;
    }
}

// Full right or down (32767) gives exactly 1 and 16384 gives about 0.5; -32768 lands a hair below
// -1.
float axisValue(Sint16 value) {
    return static_cast<float>(value) / 32767.f;
}

// Key::None stands for a button or stick move without a meaning, so callers hand the mapping's
// result straight in without checking it.
void pushKey(Key key, std::vector<InputEvent>& out) {
    if (key == Key::None) return;
    InputEvent e;
    e.type = InputEvent::Type::keyDown;
    e.key = key;
    out.push_back(e);
}

} // namespace

SdlGamepads::~SdlGamepads() {
    closeAll();
}

// Emptying the list keeps a second call, such as the destructor's after an explicit one, from
// closing a handle twice.
void SdlGamepads::closeAll() {
    for (Pad& pad : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    pads_.clear();
}

// The pointer goes into the vector, so it holds only until a pad is added or removed.
SdlGamepads::Pad* SdlGamepads::find(SDL_JoystickID id) {
    for (Pad& pad : pads_)
        if (pad.id == id) return &pad;
    return nullptr;
}

void SdlGamepads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::warning(std::string("gamepad: cannot open: ") + SDL_GetError());
        return;
    }
    // Later button, axis and removal events name the pad by this instance id, not by the device
    // index it was opened with.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (find(id)) { // SDL tells of a pad once at start and may tell again: keep one handle
        // SDL counts the opens of one device, so this gives back only the extra one and the stored
        // handle stays usable.
        SDL_GameControllerClose(controller);
        return;
    }
    pads_.push_back({id, controller, 0, 0});
    const char* name = SDL_GameControllerName(controller);
    Log::info(std::string("gamepad: connected ") + (name ? name : "(unnamed)"));
}

void SdlGamepads::close(SDL_JoystickID id) {
    Pad* pad = find(id);
    if (!pad) return;
    SDL_GameControllerClose(pad->controller);
    // Erased last: after this `pad` no longer points at the closed pad.
    std::erase_if(pads_, [&](const Pad& p) { return p.id == id; });
    Log::info("gamepad: disconnected");
}

bool SdlGamepads::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        open(event.cdevice.which); // a device index here
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        close(event.cdevice.which); // an instance id here
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        if (find(event.cbutton.which)) pushKey(keyForPadButton(padButtonFor(event.cbutton.button)), out);
        return true;
    // Claimed as pad events although they add nothing to `out`; keys are sent on the press alone.
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEREMAPPED:
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        Pad* pad = find(event.caxis.which);
        if (!pad) return true;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            const int side = padStickSide(axisValue(event.caxis.value), pad->stickX);
            // The key comes from the step between the old side and the new one, so the stored side
            // may be overwritten only after this call.
            pushKey(keyForStickMove(false, pad->stickX, side), out);
            pad->stickX = side;
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            const int side = padStickSide(axisValue(event.caxis.value), pad->stickY);
            pushKey(keyForStickMove(true, pad->stickY, side), out);
            pad->stickY = side;
        }
        return true;
    }
    default:
        return false;
    }
}

void SdlGamepads::rumble(float low, float high, int milliseconds) {
    // Clamping first keeps the cast in range: 0.5 becomes 32767, and 1.7 becomes 65535 instead of
    // overflowing.
    const auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.f, 1.f) * 65535.f); };
    for (Pad& pad : pads_)
        SDL_GameControllerRumble(pad.controller, strength(low), strength(high),
                                 static_cast<Uint32>(std::max(0, milliseconds)));
}

} // namespace platform
