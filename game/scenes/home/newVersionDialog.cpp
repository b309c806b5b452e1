/*
 * Builds the update dialog as a hidden child of a root that stays active, and puts the remote
 * settings manager on an object of its own. The check component on the root holds a reference to
 * the dialog, and both buttons call into that check, so opening the store and closing the box are
 * handled there. Each text is created in English and then tied to a translation key.
 */
#include "game/scenes/home/newVersionDialog.hpp"

#include "game/language/translatedText.hpp"

namespace game {
namespace {

// Texts (English; keys newVersion.title, newVersion.message, newVersion.update, newVersion.later).
constexpr const char* titleText = "NEW VERSION";
constexpr const char* messageText =
    "A new version of Hopline is out. Update for the newest worlds and fixes!";
constexpr const char* updateText = "UPDATE";
constexpr const char* laterText = "LATER";

// Layout, canvas units.
// Taller than its contents by the badge that overhangs its top edge, as on the erase dialog.
constexpr glm::vec2 cardSize{900.f, 1000.f};
// With a diameter of 170, the badge rises 80 above the card and reaches 90 down into it. The
// card's top is 500 above its centre, so the badge ends at 410, just clear of the title, whose box
// spans 385 to 275.
constexpr glm::vec2 badgePosition{0.f, 80.f}; // top edge above the card's
constexpr float badgeDiameter = 170.f;
constexpr glm::vec2 titlePosition{0.f, 330.f};
constexpr glm::vec2 titleBox{820.f, 110.f};
constexpr glm::vec2 messagePosition{0.f, 110.f};
constexpr glm::vec2 messageSize{780.f, 260.f};
constexpr glm::vec2 actionSize{620.f, ui::buttonHeight};
constexpr glm::vec2 updatePosition{0.f, -150.f};
constexpr glm::vec2 laterPosition{0.f, -330.f};

} // namespace

NewVersionDialog buildNewVersionDialog(platform::Transform& canvas) {
    using namespace ui;
    NewVersionDialog parts;
    GameObject& root = createGameObject("New Version", &canvas);
    stretch(root.transform());
    parts.root = &root;

    GameObject& dialog = createGameObject("Dialog", &root.transform());
    stretch(dialog.transform());
    parts.dialog = &dialog;
    shade(dialog.transform());
    Image& card = panel(dialog.transform(), "Card", centered(cardSize), palette::paper);
    Transform& face = card.transform();
    circle(face, "Badge", at({0.5f, 1.f}, badgePosition, glm::vec2(badgeDiameter)), palette::positive)
        .raycastTarget = false;
    // The badge is found again by name, so this string must match the one given to `circle` above.
    icon(*face.find("Badge"), "Icon", icons::refresh, centered(glm::vec2(badgeDiameter * 0.53f)));
    TranslatedText::attach(
        label(face, "Title", titleText, centered(titleBox, titlePosition), titleSize, palette::ink),
        "newVersion.title");
    TranslatedText::attach(
        label(face, "Message", messageText, centered(messageSize, messagePosition), bodySize, palette::ink),
        "newVersion.message");
    Button& update = button(face, "Update Button", updateText, centered(actionSize, updatePosition));
    Button& later =
        button(face, "Close Button", laterText, centered(actionSize, laterPosition), palette::muted);
    // Relies on `button` naming its text child "Label"; the lookup here and the one for the other
    // button break if that name changes.
    TranslatedText::attach(*update.transform().find("Label")->gameObject().getComponent<Text>(),
                           "newVersion.update");
    TranslatedText::attach(*later.transform().find("Label")->gameObject().getComponent<Text>(),
                           "newVersion.later");

    // The check sits on the root and not on the dialog, because the dialog is switched off below
    // while the check's object has to stay active.
    auto& check = root.addComponent<NewVersionCheck>();
    check.gameUpdateAlertBox = Ref<GameObject>(dialog);
    update.onClick.add<&NewVersionCheck::openApplicationStore>(&check);
    later.onClick.add<&NewVersionCheck::closeGameUpdateAlertBox>(&check);
    dialog.setActive(false);

    parts.check = &check;
    parts.updateButton = &update;
    parts.closeButton = &later;
    return parts;
}

RemoteSettingsManager& buildRemoteSettingsManager(platform::Scene& scene) {
    return scene.createGameObject("RemoteSettingsManager").addComponent<RemoteSettingsManager>();
}

} // namespace game
