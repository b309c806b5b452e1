/*
 * Gives a label its translation key; a second call changes the key instead of adding another
 * component.
 */
#include "game/audio_lang/Text_property.hpp"

namespace game {

Text_property& Text_property::attach(Text& label, std::string key) {
    Text_property* property = label.getComponent<Text_property>();
    if (!property) property = &label.gameObject().addComponent<Text_property>();
    property->TextKey = std::move(key);
    return *property;
}

} // namespace game
