#pragma once
// Lets a choice list speak the chosen language: each option's text is read from a hidden label
// that carries the translation key, so the scene's text manager translates the options along with
// every other label.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/text.hpp"

#include <vector>

namespace game {

class DropdownOptionTexts : public Component {
  public:
    Ref<Dropdown> choice;
    RefList<Text> optionLabels; // one per option, in option order

    void lateUpdate() override;

    HOPLINE_FIELDS(choice, optionLabels)
};

} // namespace game
