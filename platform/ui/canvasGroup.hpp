#pragma once
// Settings for a whole sub-tree: `alpha` multiplies the colour alpha of everything below
// (fading a pop-up in and out), `interactable` false disables the controls below, and
// `blocksRaycasts` false lets touches pass through the sub-tree to what lies beneath.

#include "platform/core/fields.hpp"
#include "platform/ui/uiBehaviour.hpp"

namespace platform {

class CanvasGroup : public UiBehaviour {
  public:
    CanvasGroup() : UiBehaviour(roleGroup) {}

    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    HOPLINE_FIELDS(alpha, interactable, blocksRaycasts)
};

} // namespace platform
