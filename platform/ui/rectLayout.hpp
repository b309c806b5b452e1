#pragma once
// The pure arithmetic of UI layout: where a rect-transform sits inside its parent's rectangle,
// how a canvas's reference resolution maps to the screen, and the z angle of a UI rotation.
// No scene objects here, so the rules can be checked (and benchmarked) on plain numbers.

#include "platform/ui/rect.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

struct RectAnchoring {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.f};
    glm::vec2 sizeDelta{100.f};
};

struct RectPlacement {
    glm::vec2 pivotInParent{0.f}; // the element's origin, in its parent's local space
    Rect rect;                    // the element's rectangle in its own local space (pivot at 0,0)
};

// Anchors are fractions of the parent's rectangle; the anchored position is the pivot's offset
// from the anchor reference point (the anchors' box interpolated at the pivot), and sizeDelta is
// what the size adds to the anchors' box. So a stretched element (anchors 0..1) with
// sizeDelta (-40, -40) is inset by 20 on each side, and a corner-anchored one keeps its size.
RectPlacement placeRect(const Rect& parentRect, const RectAnchoring& anchoring);

enum class CanvasScaleMode {
    // Scale so the whole reference area fits on screen; the spare axis gets extra canvas units.
    // Nothing laid out inside the reference resolution can fall off any screen shape.
    fit,
    // Blend the width and height ratios in log space by `match` (0 = width, 1 = height).
    matchWidthOrHeight,
};

// Pixels per canvas unit for a screen of `screen` pixels.
float canvasScaleFactor(glm::vec2 screen, glm::vec2 referenceResolution, CanvasScaleMode mode, float match);

// The rotation about the screen normal carried by a UI element's quaternion (radians, CCW).
float zAngle(const glm::quat& rotation);
// The same rotation as (cos, sin), computed without trigonometry (layout runs it per element).
glm::vec2 zRotationCosSin(const glm::quat& rotation);

} // namespace platform
