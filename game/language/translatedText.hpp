#pragma once
// Marks a label as translated: the label's text is replaced by the entry `textKey` of the chosen
// language whenever the scene's LabelTranslator reassigns its texts.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/text.hpp"

#include <optional>
#include <string>

namespace game {

class TranslatedText : public Component {
  public:
    std::string textKey;
    // The label's built-in English text, kept at the first reassignment: what it shows for a
    // language whose file lacks the entry.
    std::optional<std::string> builtInText;

    // For builders: puts a TranslatedText with `key` on the label's object (or re-keys the one
    // already there). The label keeps its built-in English text until the first reassignment.
    static TranslatedText& attach(Text& label, std::string key);

    HOPLINE_FIELDS(textKey, builtInText)
};

} // namespace game
