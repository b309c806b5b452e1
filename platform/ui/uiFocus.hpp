#pragma once
// Walking the controls with a pad: PadUp/PadDown (and Left/Right while a focus is shown) move a
// visible focus over the controls a tap could reach now, top row first, left to right; Return
// taps the focused one. A touch hides the focus again, so players who tap never see it. The
// walk follows what is on screen each frame: a focused control that goes away or is covered
// loses the focus, and the next move starts again from the top (or the bottom going up).

#include "platform/core/ref.hpp"
#include "platform/render/drawList.hpp"

#include <vector>

namespace platform {

class GameObject;
class PointerDispatcher;

class UiFocus {
  public:
    // Frame step 4, after the frame's touches went to the UI (UiModule).
    static void step(PointerDispatcher& dispatcher);
    // The focused control, or null when no focus is shown.
    static GameObject* focused();
    // The controls the walk visits this frame, in walking order (layout node indices).
    static void candidates(std::vector<int>& out);
    // Appends the focus ring for the canvas `canvasIndex` (the UI drawing calls it per canvas).
    static void appendRing(FrameDrawList& list, int canvasIndex);
    static void clear();
};

} // namespace platform
