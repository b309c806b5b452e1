#pragma once
// A tappable control. `onClick` fires when a finger that pressed the button is released over it
// (not when it slid off first, turned into a drag or was cancelled). While held it tints its
// graphic (the one in `targetGraphic`, else the graphic on its own object). A hidden button
// gets no touches; a non-interactable one (itself or through a canvas group above) shows the
// disabled tint and never clicks.

#include "platform/core/event.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/uiBehaviour.hpp"

#include <glm/glm.hpp>

namespace platform {

class Button : public UiBehaviour {
  public:
    Button() : UiBehaviour(rolePointerHandler | roleAfterLayout) {}

    bool interactable = true;
    Event<> onClick;
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable itself, shown, and not disabled by a canvas group above it.
    bool isInteractable() const;
    bool isPressed() const { return pressCount_ > 0; }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onDisable() override;

  private:
    void afterLayout() override;
    Graphic* graphic() const;
    int pressCount_ = 0; // fingers holding it

    HOPLINE_FIELDS(interactable, onClick, targetGraphic, normalColor, pressedColor, disabledColor,
                   pressCount_)
};

} // namespace platform
