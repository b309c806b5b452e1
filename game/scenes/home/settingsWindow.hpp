#pragma once
// The settings window's content panel: four on/off tiles (sound, vibration, less motion, larger
// text) two to a row, then the language drop-down's row, from the top of the content area. The window frame
// around it (backdrop, title, open/close animation, close button) is the shared home window's; this builds
// only what goes inside, so it can be placed in any frame (about 860 units wide and 500 tall at least).

#include "game/scenes/uiKit.hpp"
#include "platform/ui/dropdown.hpp"

#include <string>
#include <vector>

namespace game {

class LabelTranslator;
class LanguageChoice;
class MusicManager;
class SoundEffectGate;
class SoundToggle;

// The scene's objects the content works with; any of them may be left empty in a test scene.
struct SettingsWindowLinks {
    platform::Ref<MusicManager> music;
    platform::Ref<SoundEffectGate> effects;
    platform::Ref<LabelTranslator> texts;
};

struct SettingsWindowContent {
    platform::GameObject* root = nullptr; // "Settings Content", stretched over the parent
    platform::Button* soundToggle = nullptr;
    std::vector<platform::Button*> comfortToggles; // vibration, less motion, larger text
    SoundToggle* soundHandler = nullptr;
    platform::Dropdown* languageDropdown = nullptr;
    LanguageChoice* languageChoice = nullptr;
    std::vector<platform::Text*> translatedLabels; // already carry their TranslatedText
};

// The drop-down's options, in the order of the language list (languages.hpp): the resource's
// element names and the names the players read (each in its own language).
const std::vector<std::string>& settingsLanguages();
const std::vector<std::string>& settingsLanguageCaptions();

// Builds the content as the child "Settings Content" of `parent` (the window's content area) and wires
// the toggle and the drop-down to `links`. The translated labels are added to the texts
// manager's list when one is given.
SettingsWindowContent buildSettingsWindowContent(platform::Transform& parent,
                                                 const SettingsWindowLinks& links);

} // namespace game
