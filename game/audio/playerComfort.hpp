#pragma once
// The player's comfort settings, read where they act. Vibration ("Haptics_Off" saved; on unless
// turned off) makes the game's strong moments felt: a tick on a landing, a pulse on a loss, a
// pattern on a power-up and a purchase. Less motion ("Reduced_Motion" saved, the settings file's
// `reduced_motion`, or the system's own preference) changes only what the eye follows: shakes at a
// fifth, curtains that fade where they would sweep, slower home scenery, a slower pull-back.
// Nothing the game's rules or timing read changes, so a run plays the same either way. Larger text
// ("Larger_Text" saved) draws labels a quarter bigger wherever their rects have the room.

#include "game/prelude.hpp"
#include "platform/input/haptics.hpp"

namespace game {

class PlayerComfort {
  public:
    static bool hapticsOn();
    static void setHapticsOn(bool on);
    // Plays `pattern` when vibration is on (the engine leaves it out while the app is away).
    static void feel(HapticPattern pattern);

    static bool reducedMotion();
    // The player's own choice (the settings window); the file and the system can only add to it.
    static void setReducedMotion(bool on);
    // Camera shakes are multiplied by this.
    static float shakeScale();
    // The home camera's sway and the showcase's turning are multiplied by this.
    static float sceneryMotionScale();
    // The power-up flight's lean and pull-back: how far (a share) and how slowly (a multiple).
    // Less motion keeps the distance: a nearer view puts more of the streaming boxes on screen.
    static float pullBackScale();
    static float pullBackTimeScale();

    static bool largerText();
    static void setLargerText(bool on);
    // What labels are drawn at (the engine reads it as its text size scale).
    static float textScale();
};

} // namespace game
