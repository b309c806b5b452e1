/*
 * Translates gamepad input into keys, both for single button or stick changes and for polled pads.
 * For a polled pad, update compares the new snapshot with the slot's stored one, appends a key for
 * each button newly down and each stick axis newly pushed, then stores the snapshot for the next
 * call.
 */
#include "platform/input/padKeys.hpp"

#include <cmath>

namespace platform {

namespace {
constexpr float pushedAt = 0.5f;
constexpr float releasedAt = 0.25f;
} // namespace

Key keyForPadButton(PadButton button) {
    switch (button) {
    case PadButton::left:
        return Key::LeftArrow;
    case PadButton::right:
        return Key::RightArrow;
    case PadButton::up:
        return Key::PadUp;
    case PadButton::down:
        return Key::PadDown;
    case PadButton::confirm:
        return Key::Return;
    case PadButton::back:
        return Key::Escape;
    case PadButton::start:
        return Key::P;
    case PadButton::other:
        break;
    }
    return Key::None;
}

int padStickSide(float value, int previous) {
    if (value <= -pushedAt) return -1;
    if (value >= pushedAt) return 1;
    // Between the two thresholds the old side holds: values 0.6, 0.3, 0.2 give sides 1, 1, 0,
    // while 0.3 from rest stays 0.
    if (previous != 0 && std::abs(value) >= releasedAt) return previous;
    return 0;
}

Key keyForStickMove(bool vertical, int previous, int side) {
    // Returning to the centre gives no key, but a jump from -1 straight to 1 does.
    if (side == previous || side == 0) return Key::None;
    // Stick y grows downwards on both SDL's pads and the browser's standard mapping.
    if (vertical) return side < 0 ? Key::PadUp : Key::PadDown;
    return side < 0 ? Key::LeftArrow : Key::RightArrow;
}

} // namespace platform

namespace platform {

PadButton padButtonAtStandardIndex(int index) {
    switch (index) {
    case 0:
        return PadButton::confirm;
    case 1:
        return PadButton::back;
    case 9:
        return PadButton::start;
    case 12:
        return PadButton::up;
    case 13:
        return PadButton::down;
    case 14:
        return PadButton::left;
    case 15:
        return PadButton::right;
    default:
        return PadButton::other;
    }
}

void PolledPads::update(int slot, const PadSnapshot& now, std::vector<Key>& out) {
    // A slot outside 0 to 3 is ignored.
    if (slot < 0 || slot >= slots) return;
    Slot& s = slots_[static_cast<size_t>(slot)];
    const bool arrived = now.connected && !s.last.connected;
    if (!now.connected) {
        // Forgetting the slot makes the next connected snapshot count as an arrival.
        s = Slot{};
        return;
    }
    const int sideX = padStickSide(now.stickX, s.stickX);
    const int sideY = padStickSide(now.stickY, s.stickY);
    // On arrival the state is only recorded, so a button or stick already held must be let go and
    // pushed again to give a key.
    if (!arrived) {
        for (int i = 0; i < PadSnapshot::buttonCount; ++i) {
            const auto at = static_cast<size_t>(i);
            if (now.buttons[at] && !s.last.buttons[at])
                if (const Key key = keyForPadButton(padButtonAtStandardIndex(i)); key != Key::None)
                    out.push_back(key);
        }
        if (const Key key = keyForStickMove(false, s.stickX, sideX); key != Key::None) out.push_back(key);
        if (const Key key = keyForStickMove(true, s.stickY, sideY); key != Key::None) out.push_back(key);
    }
    // Stored last, since the comparisons above need the previous values.
    s.last = now;
    s.stickX = sideX;
    s.stickY = sideY;
}

} // namespace platform
