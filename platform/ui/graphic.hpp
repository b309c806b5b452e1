#pragma once
// Something drawn on a canvas (an image or a text). With `raycastTarget` it also takes touches
// over its rectangle, hiding whatever lies below it from the pointer.

#include "platform/core/fields.hpp"
#include "platform/ui/uiBehaviour.hpp"

#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

struct FrameDrawList;

class Graphic : public UiBehaviour {
  public:
    glm::vec4 color{1.f};
    bool raycastTarget = true;

    // The colour multiplier a control puts on its graphic (a button's pressed tint), applied
    // when drawing so `color` stays what game code set.
    glm::vec4 tint() const;

    // Appends this graphic, laid out as `node`, to the frame.
    virtual void appendTo(FrameDrawList& list, const UiNode& node) const = 0;

  protected:
    Graphic() : UiBehaviour(roleGraphic) {}

  private:
    friend class UiLayout;
    friend class Button;
    glm::vec4 tint_{1.f};
    uint32_t tintStamp_ = 0; // the layout the tint was set for; stale tints read as none

    HOPLINE_FIELDS(color, raycastTarget, tint_, tintStamp_)
};

} // namespace platform
