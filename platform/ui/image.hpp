#pragma once
// A sprite (or a plain rectangle) filling the element's rectangle. With a fill method the image
// is drawn only up to `fillAmount` (0..1): horizontally, vertically or as a clockwise or
// counter-clockwise pie from `fillOrigin` (the draw list documents the origin numbers).

#include "platform/core/fields.hpp"
#include "platform/render/drawList.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/sprite.hpp"

namespace platform {

class Image : public Graphic {
  public:
    Sprite sprite;
    FillMethod fillMethod = FillMethod::none; // none: a simple, whole image
    float fillAmount = 1.f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    void appendTo(FrameDrawList& list, const UiNode& node) const override;

    HOPLINE_FIELDS_AFTER(Graphic, sprite, fillMethod, fillAmount, fillOrigin, fillClockwise)
};

} // namespace platform
