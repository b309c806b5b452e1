#include "game/scenes/home/settingsWindow.hpp"

#include "game/audio/comfortToggle.hpp"
#include "game/audio/soundEffectGate.hpp"
#include "game/audio/soundToggle.hpp"
#include "game/language/labelTranslator.hpp"
#include "game/language/languageChoice.hpp"
#include "game/language/languages.hpp"
#include "game/language/translatedText.hpp"
#include "platform/core/mathUtil.hpp"

namespace game {
namespace {

// ---- Texts (English; keys settings.*) ------------------------------------------------------------
constexpr const char* soundText = "SOUND";
constexpr const char* vibrationText = "VIBRATION";
constexpr const char* lessMotionText = "LESS MOTION";
constexpr const char* largerTextText = "LARGER TEXT";
constexpr const char* languageText = "LANGUAGE";
constexpr const char* aboutTitleText = "HOPLINE";
constexpr const char* aboutBodyText =
    "Made with love\nby the Hopline team.\nEvery sound and tune\nis made by the game itself.";
// ---- Layout (canvas units, in the window's content area, top edges from its top) -----------------
// The four on/off settings are tiles, two to a row, each one whole touch target: tall enough to
// stay a fingertip high on a phone held on its side, where the window is smallest.
constexpr glm::vec2 tileSize{420.f, 230.f};
constexpr float tileGap = 20.f;
constexpr float tileIconTop = 28.f;
constexpr float tileIconSize = 84.f;
constexpr glm::vec2 tileCaptionSize{390.f, 104.f}; // two lines where a language needs them
constexpr float tileCaptionBottom = 14.f;
constexpr float tileCaptionFontSize = 44.f;
constexpr glm::vec2 rowSize{860.f, 210.f};
constexpr float rowTop = 2.f * (tileSize.y + tileGap);
constexpr float rowGap = 20.f;
constexpr glm::vec4 rowColour{0.27f, 0.6f, 0.95f, 0.12f}; // a wash of the buttons' blue
constexpr float rowRadius = 40.f;
// The caption's rect ends short of the drop-down, so a caption grown by larger text stays off it.
constexpr glm::vec2 rowLabelSize{350.f, 110.f};
constexpr float rowLabelX = -225.f; // centres from the row's middle
constexpr float controlX = 180.f;
constexpr glm::vec2 dropdownSize{440.f, 140.f};
constexpr float dropdownFontSize = 46.f;
constexpr glm::vec4 controlColour = ui::palette::secondary;
// The about card fills the room under the row, down to the version line.
// Top edges from the top of the card, bottom edges from its bottom.
constexpr float aboutTop = rowTop + rowSize.y + rowGap;
constexpr glm::vec2 aboutSize{rowSize.x, 450.f};
constexpr float aboutBadgeTop = 24.f;
constexpr float aboutBadgeDiameter = 100.f;
constexpr float aboutTitleTop = 130.f;
constexpr glm::vec2 aboutBodySize{780.f, 210.f}; // four short lines, broken by hand in every language
constexpr float aboutBodyBottom = 16.f;
constexpr float versionBottom = 50.f;    // the installed version, small at the foot of the content
constexpr uint32_t chevronDown = 0xf078; // icon font: tells a drop-down from a plain button
constexpr float chevronSize = 44.f;
constexpr float strikeThickness = 12.f;     // a toggle's strike when off
constexpr uint32_t vibrationIcon = 0xf10b;  // a phone
constexpr uint32_t lessMotionIcon = 0xf0e4; // a speed dial
constexpr uint32_t largerTextIcon = 0xf034; // text with a height arrow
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

// The tile at `column` (0, 1) of tile row `tileRow` (0 at the top): a button face with an icon
// over its caption, and a strike over the icon shown while the setting is off.
struct Tile {
    Image* face = nullptr;
    Button* button = nullptr;
    Transform* iconSlot = nullptr; // where the icon goes, centred on it
    GameObject* offMark = nullptr;
};

Tile tile(Transform& root, const char* name, int column, int tileRow, const char* caption, const char* key,
          SettingsWindowContent& content) {
    using namespace ui;
    const glm::vec2 position{(static_cast<float>(column) - 0.5f) * (tileSize.x + tileGap),
                             -static_cast<float>(tileRow) * (tileSize.y + tileGap)};
    Tile parts;
    parts.face = &panel(root, name, at({0.5f, 1.f}, position, tileSize), controlColour, rowRadius);
    parts.button = &parts.face->gameObject().addComponent<Button>();
    parts.button->targetGraphic = Ref<Graphic>(static_cast<Graphic&>(*parts.face));
    Transform& face = parts.face->transform();
    parts.iconSlot =
        &group(face, "Icon Slot", at({0.5f, 1.f}, {0.f, -tileIconTop}, glm::vec2(tileIconSize))).transform();
    Text& text = label(face, "Caption", caption, at({0.5f, 0.f}, {0.f, tileCaptionBottom}, tileCaptionSize),
                       tileCaptionFontSize, palette::white);
    text.balanceLines = true;
    translated(text, key, content);
    Image& strike = panel(*parts.iconSlot, "Off Mark", centered({tileIconSize * 1.2f, strikeThickness}),
                          palette::white, strikeThickness / 2.f);
    strike.raycastTarget = false;
    strike.transform().setLocalRotation(platform::angleAxis(-45.f, glm::vec3(0.f, 0.f, 1.f)));
    parts.offMark = &strike.gameObject();
    return parts;
}

void buildSoundTile(Transform& root, const SettingsWindowLinks& links, SettingsWindowContent& content) {
    using namespace ui;
    Tile parts = tile(root, "Sound Toggle", 0, 0, soundText, "settings.sound", content);
    Image& glyph =
        panel(*parts.iconSlot, "Toggle Image", centered(glm::vec2(tileIconSize)), palette::white, 0.f);
    glyph.raycastTarget = false;
    parts.offMark->transform().setAsLastSibling();

    auto& handler = parts.face->gameObject().addComponent<SoundToggle>();
    handler.toggleImageObject = Ref<Image>(glyph);
    handler.toggleFace = Ref<Image>(*parts.face);
    handler.faceOn = controlColour;
    handler.faceOff = palette::muted;
    handler.offMark = Ref<GameObject>(*parts.offMark);
    handler.toggleOn = iconSprite(icons::volumeOn);
    handler.toggleOff = iconSprite(icons::volumeOff);
    handler.musicManager = links.music;
    handler.soundEffects = links.effects;
    // Toggle first, then click: the click is heard when sound comes on, not when it goes off.
    parts.button->onClick.add<&SoundToggle::toggleSoundStatus>(&handler);
    parts.button->onClick.add(&handler, [effects = links.effects] {
        if (SoundEffectGate* gate = effects.get()) gate->playButtonClick2();
    });
    content.soundToggle = parts.button;
    content.soundHandler = &handler;
}

void buildComfortTile(Transform& root, const SettingsWindowLinks& links, SettingsWindowContent& content,
                      ComfortSetting setting) {
    using namespace ui;
    struct Look {
        const char* name;
        int column, tileRow;
        const char* caption;
        const char* key;
        uint32_t iconCodePoint;
    };
    const Look look =
        setting == ComfortSetting::vibration
            ? Look{"Vibration Toggle", 1, 0, vibrationText, "settings.vibration", vibrationIcon}
        : setting == ComfortSetting::lessMotion
            ? Look{"Less Motion Toggle", 0, 1, lessMotionText, "settings.lessMotion", lessMotionIcon}
            : Look{"Larger Text Toggle", 1, 1, largerTextText, "settings.largerText", largerTextIcon};
    Tile parts = tile(root, look.name, look.column, look.tileRow, look.caption, look.key, content);
    icon(*parts.iconSlot, "Icon", look.iconCodePoint, centered(glm::vec2(tileIconSize)));
    parts.offMark->transform().setAsLastSibling();

    auto& handler = parts.face->gameObject().addComponent<ComfortToggle>();
    handler.setting = setting;
    handler.face = Ref<Image>(*parts.face);
    handler.faceOn = controlColour;
    handler.faceOff = palette::muted;
    handler.offMark = Ref<GameObject>(*parts.offMark);
    parts.button->onClick.add<&ComfortToggle::toggle>(&handler);
    parts.button->onClick.add(&handler, [effects = links.effects] {
        if (SoundEffectGate* gate = effects.get()) gate->playButtonClick2();
    });
    content.comfortToggles.push_back(parts.button);
}

void buildLanguageRow(Transform& root, const SettingsWindowLinks& links, SettingsWindowContent& content) {
    using namespace ui;
    Transform& band =
        ui::panel(root, "Language Row", ui::at({0.5f, 1.f}, {0.f, -rowTop}, rowSize), rowColour, rowRadius)
            .transform();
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

std::vector<std::string> eachLanguage(std::string_view Language::*field) {
    std::vector<std::string> list;
    for (const Language& language : languages())
        list.emplace_back(language.*field);
    return list;
}

} // namespace

const std::vector<std::string>& settingsLanguages() {
    static const std::vector<std::string> names = eachLanguage(&Language::name);
    return names;
}

const std::vector<std::string>& settingsLanguageCaptions() {
    static const std::vector<std::string> captions = eachLanguage(&Language::caption);
    return captions;
}

SettingsWindowContent buildSettingsWindowContent(Transform& parent, const SettingsWindowLinks& links) {
    using namespace ui;
    SettingsWindowContent content;
    GameObject& root = createGameObject("Settings Content", &parent);
    stretch(root.transform());
    content.root = &root;

    buildSoundTile(root.transform(), links, content);
    for (ComfortSetting setting :
         {ComfortSetting::vibration, ComfortSetting::lessMotion, ComfortSetting::largerText})
        buildComfortTile(root.transform(), links, content, setting);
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
