#pragma once
// The page's part of the player's comfort: vibrations through navigator.vibrate where the browser
// has it (and a pad's rumble), stopped when the page is hidden; and the system's reduced-motion
// preference (prefers-reduced-motion), followed as it changes.

namespace platform {

// Once, before the first frame.
void installWebComfort();
// Each frame: takes a change of the system's motion preference.
void followWebMotionPreference();

} // namespace platform
