#include "game/scenes/home/settingsWindow.hpp"

#include "game/audio_lang/All_ui_texts_manager.hpp"
#include "game/audio_lang/Language_menu_handler.hpp"
#include "game/audio_lang/Sfx_Manager.hpp"
#include "game/audio_lang/Sound_and_music_handler.hpp"
#include "game/audio_lang/Text_property.hpp"

namespace game {
namespace {

// ---- Texts (English; keys settings.*) ------------------------------------------------------------
constexpr const char* titleText = "SETTINGS";
constexpr const char* soundText = "SOUND";
constexpr const char* languageText = "LANGUAGE";
// ---- Layout (canvas units, inside the window's card) ---------------------------------------------
constexpr float titleTop = -110.f;
constexpr float soundRowY = 130.f; // row centres from the card's middle
constexpr float languageRowY = -130.f;
constexpr glm::vec2 rowLabelSize{420.f, 110.f};
constexpr float rowLabelX = -190.f;
constexpr float toggleDiameter = 170.f;
constexpr float controlX = 220.f;
constexpr glm::vec2 dropdownSize{420.f, 140.f};
constexpr float dropdownFontSize = 50.f;
constexpr glm::vec4 toggleColour = ui::palette::secondary;
// --------------------------------------------------------------------------------------------------

Sprite iconSprite(uint32_t codePoint) {
    Sprite sprite;
    sprite.shape = SpriteShape::icon;
    sprite.icon = codePoint;
    return sprite;
}

Text& translated(Text& label, const char* key, SettingsWindowContent& content) {
    Text_property::attach(label, key);
    content.translatedLabels.push_back(&label);
    return label;
}

void buildSoundRow(Transform& root, const SettingsWindowLinks& links, SettingsWindowContent& content) {
    using namespace ui;
    translated(label(root, "Sound Label", soundText, centered(rowLabelSize, {rowLabelX, soundRowY}), bodySize,
                     palette::ink, TextAlign::left),
               "settings.sound", content);

    Image& face = circle(root, "Sound Toggle",
                         centered({toggleDiameter, toggleDiameter}, {controlX, soundRowY}), toggleColour);
    Button& toggle = face.gameObject().addComponent<Button>();
    toggle.targetGraphic = Ref<Graphic>(static_cast<Graphic&>(face));
    Image& glyph = panel(face.transform(), "Toggle Image", centered(glm::vec2(toggleDiameter * 0.55f)),
                         palette::white, 0.f);
    glyph.raycastTarget = false;

    auto& handler = face.gameObject().addComponent<Sound_and_music_handler>();
    handler.toggleImageObject = Ref<Image>(glyph);
    handler.toggleOn = iconSprite(icons::volumeOn);
    handler.toggleOff = iconSprite(icons::volumeOff);
    handler.musicManager = links.music;
    handler.sfxManager = links.effects;
    // Toggle first, then click: the click is heard when sound comes on, not when it goes off.
    toggle.onClick.add(&handler, &Sound_and_music_handler::Toggle_SoundStatus);
    toggle.onClick.add(&handler, [effects = links.effects] {
        if (Sfx_Manager* gate = effects.get()) gate->PlayButtonSfx_Type2();
    });
    content.soundToggle = &toggle;
    content.soundHandler = &handler;
}

void buildLanguageRow(Transform& root, const SettingsWindowLinks& links, SettingsWindowContent& content) {
    using namespace ui;
    translated(label(root, "Language Label", languageText, centered(rowLabelSize, {rowLabelX, languageRowY}),
                     bodySize, palette::ink, TextAlign::left),
               "settings.language", content);

    Image& face = panel(root, "Language Dropdown", centered(dropdownSize, {controlX - 90.f, languageRowY}),
                        toggleColour, dropdownSize.y * 0.5f);
    Text& caption = label(face.transform(), "Caption", settingsLanguageCaptions().front(),
                          centered(dropdownSize), dropdownFontSize, palette::white);
    stretch(caption.transform(), 16.f);
    caption.wrap = false;

    Dropdown& dropdown = face.gameObject().addComponent<Dropdown>();
    dropdown.options = settingsLanguageCaptions();
    dropdown.captionText = Ref<Text>(caption);
    dropdown.itemHeight = 130.f;
    dropdown.itemFontSize = dropdownFontSize;
    dropdown.listSprite.shape = SpriteShape::roundedRect;
    dropdown.listSprite.cornerRadius = 24.f;
    dropdown.chosenItemColor = palette::primary;

    auto& handler = face.gameObject().addComponent<Language_menu_handler>();
    handler.all_UI_Texts_mgr = links.texts;
    handler.dropdownMenu = Ref<Dropdown>(dropdown);
    handler.allLanguages = settingsLanguages();
    dropdown.onValueChanged.add(&handler, [h = &handler](int) { h->OnLaguageChanged(); });
    dropdown.onValueChanged.add(&handler, [effects = links.effects](int) {
        if (Sfx_Manager* gate = effects.get()) gate->PlayButtonSfx_Type2();
    });
    content.languageDropdown = &dropdown;
    content.languageHandler = &handler;
}

} // namespace

const std::vector<std::string>& settingsLanguages() {
    static const std::vector<std::string> languages{"English", "Spanish",    "French",
                                                    "German",  "Portuguese", "Russian"};
    return languages;
}

const std::vector<std::string>& settingsLanguageCaptions() {
    static const std::vector<std::string> captions{"English", "Español",   "Français",
                                                   "Deutsch", "Português", "Русский"};
    return captions;
}

SettingsWindowContent buildSettingsWindowContent(Transform& parent, const SettingsWindowLinks& links) {
    using namespace ui;
    SettingsWindowContent content;
    GameObject& root = createGameObject("Settings Content", &parent);
    stretch(root.transform());
    content.root = &root;

    translated(label(root.transform(), "Title", titleText, at({0.5f, 1.f}, {0.f, titleTop}, {800.f, 120.f}),
                     titleSize),
               "settings.title", content);
    buildSoundRow(root.transform(), links, content);
    buildLanguageRow(root.transform(), links, content);

    if (All_ui_texts_manager* texts = links.texts.get())
        for (Text* translatedLabel : content.translatedLabels)
            texts->All_UI_Texts.emplace_back(*translatedLabel);
    return content;
}

} // namespace game
