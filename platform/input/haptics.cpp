/*
 * Maps each pattern to fixed timings and a strength, and passes play requests to the one installed
 * player. The player and the suspended flag are process-wide and independent: suspending keeps the
 * player, so vibrations resume without installing it again.
 */
#include "platform/input/haptics.hpp"

namespace platform {

namespace {

// A tick is felt, not heard: short enough to sit under every landing of a fast run.
constexpr int tickTimings[] = {12};
constexpr int lossTimings[] = {180};
// On 30, off 50, on 30, off 50, on 70: three pulses over 230 ms.
constexpr int powerUpTimings[] = {30, 50, 30, 50, 70};
constexpr int purchaseTimings[] = {25, 40, 60};

struct HapticsState {
    Haptics::Player player = nullptr;
    bool suspended = false;
};

HapticsState& state() {
    static HapticsState s;
    return s;
}

} // namespace

std::span<const int> Haptics::timings(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::tick:
        return tickTimings;
    case HapticPattern::loss:
        return lossTimings;
    case HapticPattern::powerUp:
        return powerUpTimings;
    case HapticPattern::purchase:
        return purchaseTimings;
    }
    // Reached only by a value outside the enum, which gets the tick.
    return tickTimings;
}

float Haptics::strength(HapticPattern pattern) {
    return pattern == HapticPattern::tick ? 0.35f : pattern == HapticPattern::loss ? 1.f : 0.7f;
}

void Haptics::play(HapticPattern pattern) {
    const HapticsState& s = state();
    // A request made while suspended is dropped, not kept for later.
    if (s.suspended || !s.player) return;
    s.player(pattern);
}

void Haptics::setPlayer(Player player) {
    state().player = player;
}

void Haptics::setSuspended(bool suspended) {
    state().suspended = suspended;
}

bool Haptics::suspended() {
    return state().suspended;
}

} // namespace platform
