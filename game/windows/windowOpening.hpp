#pragma once
// What every home window button does on open and close, written once: the window buttons and
// the shops (which close their window when a purchase falls short) keep the home menu's quit
// permission in step with whether a window is open.

#include "game/prelude.hpp"
#include "platform/core/gameObject.hpp"

#include <string_view>

namespace game {

// Where a home window keeps its close button (the home window builder names them so); the back
// key presses it.
inline constexpr std::string_view closeButtonPath = "Inner_panel/Close";

// Clears the quit permission, shows the window and plays its opening sound (when it has one and
// sound is allowed); from then on the back key closes it. A missing window is logged and leaves
// the permission alone.
void openHomeWindow(GameObject* window);
// Gives the quit permission back; the window's closing animation hides it.
void closeHomeWindow();

} // namespace game
