#include "game/audio_lang/All_ui_texts_manager.hpp"

#include "game/audio_lang/Text_property.hpp"
#include "game/flow/savedState.hpp"
#include "platform/store/store.hpp"

namespace game {

void All_ui_texts_manager::addTranslatedLabelsUnder(const Transform& root) {
    for (Text* label : root.gameObject().getComponentsInChildren<Text>(true))
        if (label->getComponent<Text_property>()) All_UI_Texts.emplace_back(*label);
}

void All_ui_texts_manager::awake() {
    currentLang = Store::active().getString(keys::current_language);
}

void All_ui_texts_manager::start() {
    // The routine loads the table itself; loading it here as well would read and parse the
    // resource twice (and report a broken one twice).
    startRoutine(reassignAllTexts(currentLang));
}

void All_ui_texts_manager::UpdateAllTexts(std::string currentLanguage) {
    startRoutine(reassignAllTexts(std::move(currentLanguage)));
}

Routine All_ui_texts_manager::reassignAllTexts(std::string currentLanguage) {
    langClass = Lang(languageResource, currentLanguage);
    co_await waitForSeconds(reassignDelay);
    // From the table current now: with two changes close together the later one wins.
    assignAllTexts();
}

void All_ui_texts_manager::assignAllTexts() {
    // Without a usable table the labels keep what they show: built-in English beats blank.
    if (!langClass.hasLanguage()) return;
    for (const Ref<Text>& labelRef : All_UI_Texts) {
        Text* label = labelRef.get();
        if (!label) continue;
        const Text_property* property = label->getComponent<Text_property>();
        if (!property) {
            Log::warning("A translated label has no Text_property: " + label->name());
            continue;
        }
        label->text = langClass.getString(property->TextKey);
    }
}

} // namespace game
