#pragma once
// Behind the settings window's language drop-down: option i is the language allLanguages[i].
// A choice is saved as "current_language", so it holds for later scenes and launches too, and
// the labels switch to it after the texts manager's short delay.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/dropdown.hpp"

#include <string>
#include <vector>

namespace game {

class LabelTranslator;

class LanguageChoice : public Component {
  public:
    Ref<LabelTranslator> labelTranslator;
    Ref<Dropdown> dropdownMenu;
    std::vector<std::string> allLanguages;

    // Shows the saved language in the drop-down (without raising its change); looks up the
    // scene's texts manager when none was set.
    void start() override;
    void onLanguageChanged();

    HOPLINE_FIELDS(labelTranslator, dropdownMenu, allLanguages)
};

} // namespace game
