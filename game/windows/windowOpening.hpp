#pragma once
// What every home window button does on open and close, written once: the window buttons and
// the shops (which close their window when a purchase falls short) keep the home menu's quit
// permission in step with whether a window is open.

#include "game/prelude.hpp"
#include "platform/core/gameObject.hpp"

namespace game {

// Clears the quit permission, shows the window and plays its opening sound (when it has one and
// sound is allowed). A missing window is logged and leaves the permission alone.
void openHomeWindow(GameObject* window);
// Gives the quit permission back; the window's closing animation hides it.
void closeHomeWindow();

} // namespace game
