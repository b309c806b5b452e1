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
    currentLang = savedState().language();
    // At once, before the scene's first frame is drawn: a player who chose another language never
    // sees the built-in English first. Only a change asked for later waits (reassignAllTexts).
    // Before the first-run set-up no language is saved yet: the set-up names one (showLanguage).
    if (!currentLang.empty()) showLanguage(currentLang);
}

void LabelTranslator::start() {
    // Once more before the first frame is drawn: a component that gave its label the built-in
    // text in its own awake (after this one's) must not show it for a frame.
    assignAllTexts();
}

void LabelTranslator::showLanguage(std::string language) {
    currentLang = std::move(language);
    languageTable = LanguageTable(languageResource, currentLang);
    assignAllTexts();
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
        TranslatedText* property = label->getComponent<TranslatedText>();
        if (!property) {
            Log::warning("A translated label has no TranslatedText: " + label->name());
            continue;
        }
        if (!property->builtInText) property->builtInText = label->text;
        if (std::optional<std::string> text = languageTable.find(property->textKey)) {
            label->text = *std::move(text);
        } else {
            // A language file without the entry leaves the English: a blank PLAY is worse.
            Log::error("The specified string does not exist: " + property->textKey +
                       "; the label keeps its built-in text");
            label->text = *property->builtInText;
        }
    }
}

} // namespace game
