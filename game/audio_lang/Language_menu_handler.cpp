#include "game/audio_lang/Language_menu_handler.hpp"

#include "game/audio_lang/All_ui_texts_manager.hpp"
#include "game/flow/savedState.hpp"
#include "platform/store/store.hpp"

#include <algorithm>

namespace game {

void Language_menu_handler::start() {
    // A scene that did not wire the texts manager still has its one manager: without it a choice
    // would be saved but the labels would not follow until the next scene.
    if (!all_UI_Texts_mgr)
        all_UI_Texts_mgr = Ref<All_ui_texts_manager>(findObjectOfType<All_ui_texts_manager>());
    Dropdown* dropdown = dropdownMenu.get();
    if (!dropdown) return;
    const std::string saved = Store::active().getString(keys::current_language);
    const auto found = std::find(allLanguages.begin(), allLanguages.end(), saved);
    if (found != allLanguages.end())
        dropdown->setValueWithoutNotify(static_cast<int>(found - allLanguages.begin()));
}

void Language_menu_handler::OnLaguageChanged() {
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
    Store::active().setString(keys::current_language, language);
    if (All_ui_texts_manager* manager = all_UI_Texts_mgr.get()) {
        manager->currentLang = language;
        manager->UpdateAllTexts(language);
    }
}

} // namespace game
