#include "game/language/languageChoice.hpp"

#include "game/language/labelTranslator.hpp"
#include "game/saves/savedState.hpp"
#include "platform/store/store.hpp"

#include <algorithm>

namespace game {

void LanguageChoice::start() {
    // A scene that did not wire the texts manager still has its one manager: without it a choice
    // would be saved but the labels would not follow until the next scene.
    if (!labelTranslator) labelTranslator = Ref<LabelTranslator>(findObjectOfType<LabelTranslator>());
    Dropdown* dropdown = dropdownMenu.get();
    if (!dropdown) return;
    const std::string saved = savedState().language();
    const auto found = std::find(allLanguages.begin(), allLanguages.end(), saved);
    if (found != allLanguages.end())
        dropdown->setValueWithoutNotify(static_cast<int>(found - allLanguages.begin()));
}

void LanguageChoice::onLanguageChanged() {
    Log::info(":: Language Value changed!");
    const Dropdown* dropdown = dropdownMenu.get();
    if (!dropdown) {
        Log::warning("The language drop-down is missing");
        return;
    }
    const int option = dropdown->value();
    if (option < 0 || option >= static_cast<int>(allLanguages.size())) {
        Log::warning("The language drop-down has no language for option " + std::to_string(option));
        return;
    }
    const std::string& language = allLanguages[static_cast<size_t>(option)];
    savedState().setLanguage(language);
    if (LabelTranslator* manager = labelTranslator.get()) {
        manager->currentLang = language;
        manager->updateAllTexts(language);
    }
}

} // namespace game
