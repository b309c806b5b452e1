#pragma once
// One laid-out UI element of the current frame: where it is on screen and what it inherits from
// the groups above it. UiLayout keeps these in draw order (canvases by sort order, parents before
// children, earlier siblings before later ones), so hit testing walks them backwards.

#include "platform/ui/affine2.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

class GameObject;
class UiBehaviour;

struct UiNode {
    GameObject* object = nullptr;
    UiBehaviour* behaviours = nullptr; // this object's UI components, linked through UiBehaviour
    int parent = -1;                   // index of the parent node; -1 for a canvas root
    int canvas = 0;                    // index into UiLayout's canvases
    Affine2 toScreen;                  // local canvas units -> screen pixels
    Affine2 fromScreen;                // valid only when `invertible`
    bool invertible = false;           // false when scaled to nothing: such an element is never hit
    Rect rect;                         // in local space
    float alpha = 1.f;                 // product of the enclosing canvas groups' alphas
    bool blocksRaycasts = true;        // false under a group that lets touches through
    bool interactable = true;          // false under a group that disables its controls
    bool raycastTarget = false;        // something here takes pointer input
    bool pointerHandler = false;       // a control here (button, drop-down) owns presses
    bool hasOtherComponents = false;   // game behaviours here may take presses (onPointerDown/Up)
    bool dragHandler = false;          // a control here takes drags

    bool hitBy(glm::vec2 screenPoint) const {
        return raycastTarget && blocksRaycasts && invertible && rect.contains(fromScreen.apply(screenPoint));
    }
};

} // namespace platform
