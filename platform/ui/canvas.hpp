#pragma once
// The root of a UI hierarchy. Its children are laid out in canvas units on a reference
// resolution of 1080 x 1920 that is scaled to the screen. The default mode, fit, scales so the
// whole reference area is on screen (on a taller or wider screen the spare axis gets more canvas
// units), so nothing laid out inside 1080 x 1920 can end up off a phone, a tablet or a landscape
// browser window. Canvases draw in ascending sort order (equal orders: creation order); higher
// ones get touches first. A canvas under another canvas is laid out as a plain element of it.

#include "platform/core/fields.hpp"
#include "platform/ui/rectLayout.hpp"
#include "platform/ui/uiBehaviour.hpp"

namespace platform {

class Canvas : public UiBehaviour {
  public:
    Canvas() : UiBehaviour(roleCanvas) {}

    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::fit;
    glm::vec2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.5f; // used by CanvasScaleMode::matchWidthOrHeight

    // Pixels per canvas unit for the given screen.
    float scaleFactorFor(glm::vec2 screenPixels) const {
        return canvasScaleFactor(screenPixels, referenceResolution, scaleMode, matchWidthOrHeight);
    }

    HOPLINE_FIELDS(sortOrder, scaleMode, referenceResolution, matchWidthOrHeight)
};

} // namespace platform
