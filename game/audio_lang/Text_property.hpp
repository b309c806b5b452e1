#pragma once
// Marks a label as translated: the label's text is replaced by the entry `TextKey` of the chosen
// language whenever the scene's All_ui_texts_manager reassigns its texts.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/ui/text.hpp"

#include <string>

namespace game {

class Text_property : public Component {
  public:
    std::string TextKey;

    // For builders: puts a Text_property with `key` on the label's object (or re-keys the one
    // already there). The label keeps its built-in English text until the first reassignment.
    static Text_property& attach(Text& label, std::string key);
};

} // namespace game
