/*
 * Keeps one TranslatedText per label: attaching again finds the existing one and only replaces its
 * key.
 */
#include "game/language/translatedText.hpp"

namespace game {

TranslatedText& TranslatedText::attach(Text& label, std::string key) {
    TranslatedText* property = label.getComponent<TranslatedText>();
    if (!property) property = &label.gameObject().addComponent<TranslatedText>();
    property->textKey = std::move(key);
    return *property;
}

} // namespace game
