#pragma once
// What a gamepad means to the game, the same on every front end: its presses become the keys a
// keyboard player uses, so a run and its recording see one input path. The d-pad and the left
// stick steer as Left/Right do and walk the menus up and down, A confirms (Return), B is the
// back key (Escape), Start pauses (P).

#include "platform/input/inputEvents.hpp"

#include <array>
#include <vector>

namespace platform {

enum class PadButton { left, right, up, down, confirm, back, start, other };

Key keyForPadButton(PadButton button);

// The side (-1, 0, 1) a stick axis is pushed to, given its value (-1..1) and its side before: past
// half its travel it counts as pushed, and only under a quarter as back, so a thumb resting near
// the threshold does not steer again and again.
int padStickSide(float value, int previous);

// The key of a stick move from `previous` to `side` (a move to a new side steers once), else None.
Key keyForStickMove(bool vertical, int previous, int side);

// Pads the front end reads by polling (the browser's Gamepad API): each frame's snapshot of a
// slot against the one before gives the presses. Buttons are in the standard layout's order.
struct PadSnapshot {
    static constexpr int buttonCount = 17;
    bool connected = false;
    std::array<bool, buttonCount> buttons{};
    float stickX = 0.f; // -1..1, right positive
    float stickY = 0.f; // -1..1, down positive
};

// The standard layout's button at `index` (A 0, B 1, Start 9, d-pad 12-15).
PadButton padButtonAtStandardIndex(int index);

class PolledPads {
  public:
    static constexpr int slots = 4;
    // Appends the keys of the change from the slot's previous snapshot. A pad that connects
    // with a button already held does not press it; one that goes away presses nothing.
    void update(int slot, const PadSnapshot& now, std::vector<Key>& out);

  private:
    struct Slot {
        PadSnapshot last;
        int stickX = 0;
        int stickY = 0;
    };
    std::array<Slot, slots> slots_{};
};

} // namespace platform
