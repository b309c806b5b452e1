#pragma once
// The back key (Escape on the desktop, the browser's Back on the web) closes the screen on top
// before anything else sees it: a screen that opens above the game (a window, a service's own
// screen) registers how it closes, and the press that closes it is spent on it, so the game does
// not also take it as "leave". Screens are closed latest first; one that has gone (hidden or
// destroyed) is passed over and forgotten.

#include "platform/core/ref.hpp"

#include <cstdint>
#include <functional>

namespace platform {

class GameObject;

class BackKey {
  public:
    // `screen` is open from now on; a back press while it is the top one calls `close`.
    static void push(GameObject& screen, std::function<void()> close);
    // Called by the input step when the back key went down: closes the top open screen.
    // False when none is open.
    static bool closeTop();
    // True in the frame whose back press closed a screen.
    static bool spentThisFrame();
    static bool anyOpen();
    static void reset();
};

} // namespace platform
