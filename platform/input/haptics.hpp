#pragma once
// Short vibrations the game asks for by what happened; the front end plays them on what the
// device has (the phone's motor through the browser, a gamepad's rumble) or nowhere. Nothing is
// played while the app is in the background (the page hidden, the window away): a vibration the
// player cannot connect to anything on screen is only a nuisance.

#include <cstdint>
#include <span>

namespace platform {

enum class HapticPattern : uint8_t { tick, loss, powerUp, purchase };

class Haptics {
  public:
    using Player = void (*)(HapticPattern pattern);

    // Alternating on and off times in milliseconds, starting with on (the browser's vibrate form).
    static std::span<const int> timings(HapticPattern pattern);
    // The strength a gamepad's motors rumble at for the pattern (0..1).
    static float strength(HapticPattern pattern);

    static void play(HapticPattern pattern);
    // The front end's player; null plays nothing (headless, a device without a motor).
    static void setPlayer(Player player);
    // Set by the input step as the app goes to the background and back.
    static void setSuspended(bool suspended);
    static bool suspended();
};

} // namespace platform
