#pragma once
// Routes this frame's touches to UI elements. A touch's press goes to the topmost element under
// it that takes pointer input (canvases by sort order, later siblings and children above
// earlier ones, groups that let touches through skipped), or to the nearest control above that
// element; its release goes to whoever got the press. Once a finger travels past the drag
// threshold over a view that takes drags, it becomes that view's drag and no longer clicks.
// Touches stay in Input either way.

#include "platform/core/ref.hpp"
#include "platform/input/touch.hpp"
#include "platform/ui/pointerEvent.hpp"

#include <vector>

namespace platform {

class Component;
class Dropdown;
class GameObject;
class UiBehaviour;

class PointerDispatcher {
  public:
    // Distance a finger travels before a press over a scroll view becomes a drag (canvas units).
    float dragThreshold = 20.f;

    // Uses the current UiLayout; call after rebuilding it for the frame.
    void dispatch(const std::vector<Touch>& touches);
    void clear() { presses_.clear(); }
    // A press and a release over `target` at `position`, as a quick tap there gives: what a
    // confirm key does to the focused control.
    void tap(GameObject& target, glm::vec2 position);

  private:
    struct Press {
        int fingerId = 0;
        glm::vec2 pressPosition{0.f};
        Ref<GameObject> target;       // gets onPointerDown / onPointerUp
        Ref<UiBehaviour> dragHandler; // may take the press over as a drag
        float dragThresholdPixels = 0.f;
        bool dragging = false;
        Ref<Dropdown> list;     // a press on an open drop-down list ...
        int option = -1;        // ... on this option
        bool swallowed = false; // closed a drop-down list; goes nowhere
    };

    void press(const Touch& touch);
    void follow(Press& press, const Touch& touch);
    void release(const Press& press, const Touch& touch);
    Press* find(int fingerId);
    void deliverDown(GameObject& object, const PointerEvent& event);
    void deliverUp(GameObject& object, const PointerEvent& event);
    void collectReceivers(GameObject& object);

    std::vector<Press> presses_;
    std::vector<Component*> receivers_;
};

} // namespace platform
