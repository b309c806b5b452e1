#pragma once
// Owns the language table of the home menu and the list of its translated labels. When the scene
// is built (before its first frame is drawn), and half a second after every language change,
// every label in translatedLabels gets the text of its TranslatedText's key in the language asked
// for. Each change builds a fresh table from the resource; nothing is cached between them.

#include "game/language/languageTable.hpp"
#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/text.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class LabelTranslator : public Component {
  public:
    static constexpr const char* languageResource = "language/lang";
    // Long enough for the settings window's drop-down to close before the labels change under it.
    static constexpr float reassignDelay = 0.5f;

    LanguageTable languageTable;
    std::string currentLang;
    RefList<Text> translatedLabels;

    // For builders: appends every label below `root` (inactive ones included) that carries a
    // TranslatedText, in hierarchy order.
    void addTranslatedLabelsUnder(const Transform& root);

    void awake() override;
    void start() override;

    // Every label in `language` now (the scene's start, the first-run set-up's choice).
    void showLanguage(std::string language);
    // The same half a second from now (a change from the settings window).
    void updateAllTexts(std::string currentLanguage);
    Routine reassignAllTexts(std::string currentLanguage);
    std::string fetchText(std::string_view textID) const { return languageTable.getString(textID); }

  private:
    void assignAllTexts();

    HOPLINE_FIELDS(languageTable, currentLang, translatedLabels)
};

} // namespace game
