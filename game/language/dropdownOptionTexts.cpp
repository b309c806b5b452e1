/*
 * Compares labels and options every frame, so a language change reaches the list without any call
 * and the shown value is refreshed only on a difference.
 */
#include "game/language/dropdownOptionTexts.hpp"

namespace game {

void DropdownOptionTexts::lateUpdate() {
    Dropdown* list = choice.get();
    if (!list) return;
    bool changed = false;
    for (size_t i = 0; i < optionLabels.size() && i < list->options.size(); ++i) {
        const Text* label = optionLabels[i].get();
        // An empty label leaves the option's own text standing.
        if (label && !label->text.empty() && list->options[i] != label->text) {
            list->options[i] = label->text;
            changed = true;
        }
    }
    if (changed) list->refreshShownValue();
}

} // namespace game
