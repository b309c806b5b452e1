#include "game/scenes/home/settingsWindow.hpp"

#include "game/audio/soundEffectGate.hpp"
#include "game/audio/soundToggle.hpp"
#include "game/language/labelTranslator.hpp"
#include "game/language/languageChoice.hpp"
#include "game/language/translatedText.hpp"
#include "platform/core/mathUtil.hpp"

namespace game {
namespace {

// ---- Texts (English; keys settings.*) ------------------------------------------------------------
constexpr const char* soundText = "SOUND";
constexpr const char* languageText = "LANGUAGE";
constexpr const char* aboutTitleText = "HOPLINE";
constexpr const char* aboutBodyText =
    "Made with love\nby the Hopline team.\nEvery sound and tune\nis made by the game itself.";
// ---- Layout (canvas units, in the window's content area, rows from its top) ----------------------
constexpr glm::vec2 rowSize{860.f, 210.f};
constexpr float rowGap = 40.f;
constexpr glm::vec4 rowColour{0.27f, 0.6f, 0.95f, 0.12f}; // a wash of the buttons' blue
constexpr float rowRadius = 40.f;
constexpr glm::vec2 rowLabelSize{380.f, 110.f};
constexpr float rowLabelX = -210.f; // centres from the row's middle
constexpr float controlX = 180.f;   // the controls' centre; their right edges line up
constexpr float toggleDiameter = 160.f;
constexpr glm::vec2 dropdownSize{440.f, 140.f};
constexpr float dropdownFontSize = 46.f;
constexpr glm::vec4 controlColour = ui::palette::secondary;
// The about card fills the room under the rows, down to the version line.
// Top edges from the top of the card, bottom edges from its bottom.
constexpr float aboutTop = rowSize.y * 0.5f + 2.f * (rowSize.y + rowGap);
constexpr glm::vec2 aboutSize{rowSize.x, 540.f};
constexpr float aboutBadgeTop = 40.f;
constexpr float aboutBadgeDiameter = 140.f;
constexpr float aboutTitleTop = 200.f;
constexpr glm::vec2 aboutBodySize{780.f, 210.f}; // four short lines, broken by hand in every language
constexpr float aboutBodyBottom = 30.f;
constexpr float versionBottom = 50.f;    // the installed version, small at the foot of the content
constexpr uint32_t chevronDown = 0xf078; // icon font: tells a drop-down from a plain button
constexpr float chevronSize = 44.f;
constexpr float strikeThickness = 14.f; // the sound toggle's strike when off
// --------------------------------------------------------------------------------------------------

Sprite iconSprite(uint32_t codePoint) {
    Sprite sprite;
    sprite.shape = SpriteShape::icon;
    sprite.icon = codePoint;
    return sprite;
}

Text& translated(Text& label, const char* key, SettingsWindowContent& content) {
    TranslatedText::attach(label, key);
    content.translatedLabels.push_back(&label);
    return label;
}

// Row `index` (0 at the top) of the content: a tinted band holding a caption and its control.
Transform& row(Transform& root, const char* name, int index) {
    const float y = -(rowSize.y * 0.5f + static_cast<float>(index) * (rowSize.y + rowGap));
    return ui::panel(root, name, ui::at({0.5f, 1.f}, {0.f, y}, rowSize), rowColour, rowRadius).transform();
}

void buildSoundRow(Transform& root, const SettingsWindowLinks& links, SettingsWindowContent& content) {
    using namespace ui;
    Transform& band = row(root, "Sound Row", 0);
    translated(label(band, "Sound Label", soundText, centered(rowLabelSize, {rowLabelX, 0.f}), bodySize,
                     palette::ink, TextAlign::left),
               "settings.sound", content);

    Image& face = circle(band, "Sound Toggle",
                         centered({toggleDiameter, toggleDiameter},
                                  {controlX + (dropdownSize.x - toggleDiameter) * 0.5f, 0.f}),
                         controlColour);
    Button& toggle = face.gameObject().addComponent<Button>();
    toggle.targetGraphic = Ref<Graphic>(static_cast<Graphic&>(face));
    Image& glyph = panel(face.transform(), "Toggle Image", centered(glm::vec2(toggleDiameter * 0.55f)),
                         palette::white, 0.f);
    glyph.raycastTarget = false;

    // The strike through the speaker while the sound is off.
    Image& strike = panel(face.transform(), "Off Mark", centered({toggleDiameter * 0.72f, strikeThickness}),
                          palette::white, strikeThickness / 2.f);
    strike.raycastTarget = false;
    strike.transform().setLocalRotation(platform::angleAxis(-45.f, glm::vec3(0.f, 0.f, 1.f)));

    auto& handler = face.gameObject().addComponent<SoundToggle>();
    handler.toggleImageObject = Ref<Image>(glyph);
    handler.toggleFace = Ref<Image>(face);
    handler.faceOn = controlColour;
    handler.faceOff = palette::muted;
    handler.offMark = Ref<GameObject>(strike.gameObject());
    handler.toggleOn = iconSprite(icons::volumeOn);
    handler.toggleOff = iconSprite(icons::volumeOff);
    handler.musicManager = links.music;
    handler.soundEffects = links.effects;
    // Toggle first, then click: the click is heard when sound comes on, not when it goes off.
    toggle.onClick.add<&SoundToggle::toggleSoundStatus>(&handler);
    toggle.onClick.add(&handler, [effects = links.effects] {
        if (SoundEffectGate* gate = effects.get()) gate->playButtonClick2();
    });
    content.soundToggle = &toggle;
    content.soundHandler = &handler;
}

void buildLanguageRow(Transform& root, const SettingsWindowLinks& links, SettingsWindowContent& content) {
    using namespace ui;
    Transform& band = row(root, "Language Row", 1);
    translated(label(band, "Language Label", languageText, centered(rowLabelSize, {rowLabelX, 0.f}), bodySize,
                     palette::ink, TextAlign::left),
               "settings.language", content);

    Image& face = panel(band, "Language Dropdown", centered(dropdownSize, {controlX, 0.f}), controlColour,
                        dropdownSize.y * 0.5f);
    Text& caption = label(face.transform(), "Caption", settingsLanguageCaptions().front(),
                          centered(dropdownSize), dropdownFontSize, palette::white);
    stretch(caption.transform(), 16.f);
    // Room for the chevron on the right: the caption is narrowed and moved off it.
    caption.transform().sizeDelta.x -= 2.f * chevronSize;
    caption.transform().anchoredPosition.x = -chevronSize * 0.6f;
    caption.wrap = false;
    icon(face.transform(), "Chevron", chevronDown, at({1.f, 0.5f}, {-40.f, 0.f}, glm::vec2(chevronSize)));

    Dropdown& dropdown = face.gameObject().addComponent<Dropdown>();
    dropdown.options = settingsLanguageCaptions();
    dropdown.captionText = Ref<Text>(caption);
    dropdown.itemHeight = 130.f;
    dropdown.itemFontSize = dropdownFontSize;
    dropdown.listSprite.shape = SpriteShape::roundedRect;
    dropdown.listSprite.cornerRadius = 24.f;
    dropdown.chosenItemColor = palette::primary;
    // Opaque: the open list lies over the about card, whose text must not show through.
    dropdown.listColor = palette::ink;

    auto& handler = face.gameObject().addComponent<LanguageChoice>();
    handler.labelTranslator = links.texts;
    handler.dropdownMenu = Ref<Dropdown>(dropdown);
    handler.allLanguages = settingsLanguages();
    dropdown.onValueChanged.add(&handler, [h = &handler](int) { h->onLanguageChanged(); });
    dropdown.onValueChanged.add(&handler, [effects = links.effects](int) {
        if (SoundEffectGate* gate = effects.get()) gate->playButtonClick2();
    });
    content.languageDropdown = &dropdown;
    content.languageChoice = &handler;
}

// Who made the game, in the window players open most: a badge, the game's name and a few lines.
void buildAboutCard(Transform& root, SettingsWindowContent& content) {
    using namespace ui;
    Transform& card =
        panel(root, "About", at({0.5f, 1.f}, {0.f, -aboutTop}, aboutSize), rowColour, rowRadius).transform();
    Image& badge =
        circle(card, "Badge", at({0.5f, 1.f}, {0.f, -aboutBadgeTop}, glm::vec2(aboutBadgeDiameter)),
               palette::primary);
    badge.raycastTarget = false;
    icon(badge.transform(), "Icon", icons::heart, centered(glm::vec2(aboutBadgeDiameter * 0.5f)));
    label(card, "Title", aboutTitleText, at({0.5f, 1.f}, {0.f, -aboutTitleTop}, {780.f, 90.f}),
          titleSize * 0.75f, palette::ink);
    translated(label(card, "Body", aboutBodyText, at({0.5f, 0.f}, {0.f, aboutBodyBottom}, aboutBodySize),
                     smallSize, palette::ink),
               "about.body", content);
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

    buildSoundRow(root.transform(), links, content);
    buildLanguageRow(root.transform(), links, content);
    buildAboutCard(root.transform(), content);
    // Players quote it when they report a problem; a number needs no translation.
    label(root.transform(), "Version", "v" + std::string(Application::version()),
          at({0.5f, 0.f}, {0.f, versionBottom}, {600.f, 60.f}), smallSize, palette::muted);

    if (LabelTranslator* texts = links.texts.get())
        for (Text* translatedLabel : content.translatedLabels)
            texts->translatedLabels.emplace_back(*translatedLabel);
    return content;
}

} // namespace game
