/*
 * Samples the browser's gamepads and hands PolledPads one snapshot per slot; the keys it gives
 * back are appended to the caller's events as keyDown. Rumble goes the other way, straight to the
 * browser through the inline script, and shares no state with polling.
 */
#include "platform/app/web/webGamepads.hpp"

#include <algorithm>
#include <cstring>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace platform {

// clang-format off
EM_JS(void, hopline_rumble_pads, (double low, double high, int milliseconds), {
    if (!navigator.getGamepads) return;
    for (const pad of navigator.getGamepads()) {
        const actuator = pad && pad.vibrationActuator;
        if (!actuator || !actuator.playEffect) continue;
        // The strong motor is the low-frequency one, hence low to strongMagnitude. The empty catch
        // keeps a refused effect from surfacing as an unhandled rejection.
        actuator.playEffect("dual-rumble", {duration: milliseconds, weakMagnitude: high,
                                            strongMagnitude: low}).catch(() => {});
    }
});
// clang-format on

void WebGamepads::poll(std::vector<InputEvent>& out) {
    // A pad shows itself with a press it does not count, so looking a little later misses nothing.
    if (!anyConnected_ && framesSinceLook_++ % framesBetweenLooks != 0) return;
    // A failed sample returns before anyConnected_ is cleared, so a connected pad is tried again
    // on the next poll, not 30 polls later.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    anyConnected_ = false;
    const int count = std::min(emscripten_get_num_gamepads(), PolledPads::slots);
    // Runs over every slot, not just count, so a pad that has gone is still passed on, as a
    // default snapshot.
    for (int slot = 0; slot < PolledPads::slots; ++slot) {
        PadSnapshot snapshot;
        EmscriptenGamepadEvent state;
        std::memset(&state, 0, sizeof state);
        if (slot < count && emscripten_get_gamepad_status(slot, &state) == EMSCRIPTEN_RESULT_SUCCESS &&
            state.connected) {
            snapshot.connected = true;
            anyConnected_ = true;
            const int buttons = std::min(state.numButtons, PadSnapshot::buttonCount);
            for (int i = 0; i < buttons; ++i)
                snapshot.buttons[static_cast<size_t>(i)] = state.digitalButton[i] != 0;
            if (state.numAxes >= 2) {
                snapshot.stickX = static_cast<float>(state.axis[0]);
                snapshot.stickY = static_cast<float>(state.axis[1]);
            }
        }
        // Emptied per slot, or the previous pad's keys would be sent again.
        keys_.clear();
        pads_.update(slot, snapshot, keys_);
        for (Key key : keys_) {
            InputEvent e;
            e.type = InputEvent::Type::keyDown;
            e.key = key;
            out.push_back(e);
        }
    }
}

void WebGamepads::rumble(float low, float high, int milliseconds) {
    hopline_rumble_pads(std::clamp(low, 0.f, 1.f), std::clamp(high, 0.f, 1.f), std::max(0, milliseconds));
}

} // namespace platform
