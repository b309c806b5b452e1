#pragma once
// The frame's UI layout: every active element under an active canvas resolved to screen space,
// in draw order. Rebuilt when input is dispatched (frame step 4) and again when the frame is
// drawn (after update and lateUpdate have moved things); each rebuild reuses its storage, so a
// steady-state frame allocates nothing.

#include "platform/ui/uiNode.hpp"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

class Canvas;
class Transform;

class UiLayout {
  public:
    struct CanvasEntry {
        Canvas* canvas = nullptr;
        int firstNode = 0; // the canvas's own node; its elements follow up to endNode
        int endNode = 0;
        float scale = 1.f; // pixels per canvas unit
    };

    static void rebuild(glm::vec2 screenPixels);
    // Changes with every rebuild; components compare it to know whether their node is current.
    static uint32_t stamp();

    static const std::vector<UiNode>& nodes();
    static const std::vector<CanvasEntry>& canvases();
    static const UiNode* node(int index); // null for -1 or a stale index
    static int indexOf(const UiNode& node);

    // The topmost element under `screenPoint` that takes pointer input, or -1. With a minimum
    // touch size set, a control (button, drop-down) drawn smaller than that on screen also takes
    // presses that land within the minimum round it, unless the press lands on a control itself
    // or on something drawn above the control: of several such controls, the nearest wins.
    static int hitTest(glm::vec2 screenPoint);
    // Screen pixels a fingertip needs (0, the default: controls take only presses on them). The
    // browser sets 44 CSS pixels, the size touch guidelines give for a target.
    static void setMinimumTouchSize(float pixels);
    static float minimumTouchSize();
    // Who handles a press that hit `index`: the nearest element from it up to its canvas with a
    // control that owns presses (button, drop-down) or with game behaviours (which may override
    // onPointerDown/Up), else the hit element itself. So a label or icon on a control passes
    // its presses to the control.
    static int pressTargetFor(int index);
    // The nearest element from `index` up that takes drags, or -1.
    static int dragTargetFor(int index);
    // Pixels per canvas unit of the canvas that `index` belongs to.
    static float scaleOf(int index);

  private:
    static void collectBehaviours();
    static void collectRootCanvases();
    static void layOutCanvas(Canvas& canvas, glm::vec2 screenPixels);
    static void visit(Transform& transform, int parentIndex);
    static void adoptBehaviours(int index);
};

} // namespace platform
