#include "game/language/labelTranslator.hpp"

#include "game/language/translatedText.hpp"
#include "game/saves/savedState.hpp"
#include "platform/store/store.hpp"

namespace game {

void LabelTranslator::addTranslatedLabelsUnder(const Transform& root) {
    for (Text* label : root.gameObject().getComponentsInChildren<Text>(true))
        if (label->getComponent<TranslatedText>()) translatedLabels.emplace_back(*label);
}

void LabelTranslator::awake() {
    currentLang = Store::active().getString(keys::currentLanguage);
}

void LabelTranslator::start() {
    // The routine loads the table itself; loading it here as well would read and parse the
    // resource twice (and report a broken one twice).
    startRoutine(reassignAllTexts(currentLang));
}

void LabelTranslator::updateAllTexts(std::string currentLanguage) {
    startRoutine(reassignAllTexts(std::move(currentLanguage)));
}

Routine LabelTranslator::reassignAllTexts(std::string currentLanguage) {
    languageTable = LanguageTable(languageResource, currentLanguage);
    co_await waitForSeconds(reassignDelay);
    // From the table current now: with two changes close together the later one wins.
    assignAllTexts();
}

void LabelTranslator::assignAllTexts() {
    // Without a usable table the labels keep what they show: built-in English beats blank.
    if (!languageTable.hasLanguage()) return;
    for (const Ref<Text>& labelRef : translatedLabels) {
        Text* label = labelRef.get();
        if (!label) continue;
        const TranslatedText* property = label->getComponent<TranslatedText>();
        if (!property) {
            Log::warning("A translated label has no Text_property: " + label->name());
            continue;
        }
        label->text = languageTable.getString(property->textKey);
    }
}

} // namespace game
