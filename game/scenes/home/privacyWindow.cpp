/*
 * Builds the privacy notice as two siblings under one root: a backdrop that fills from the top,
 * and the card with the texts and buttons. The caller activates the root, the PrivacyWindowFill on
 * the backdrop runs the fill and then reveals the card. Reading the policy calls the
 * StartUpManager directly, while accepting goes through the fill component, which holds its own
 * reference to that manager.
 */
#include "game/scenes/home/privacyWindow.hpp"

#include "game/language/translatedText.hpp"
#include "game/startUp/privacyWindowFill.hpp"
#include "game/startUp/startUpManager.hpp"
#include "platform/app/settings.hpp"

namespace game {
namespace {

// ---- Texts (English; keys privacy.*) -------------------------------------------------------------
constexpr const char* titleText = "PRIVACY";
constexpr const char* bodyText =
    "We keep your scores and purchases on this device. Read our privacy policy to learn more.";
// With an online leaderboard configured, runs and scores leave the device: the notice says so.
constexpr const char* bodyTextOnline = "Scores and purchases stay on this device; your runs go to our online "
                                       "leaderboard. See our privacy policy.";
constexpr const char* readPolicyText = "PRIVACY POLICY";
constexpr const char* acceptText = "ACCEPT";
// ---- Look and motion -----------------------------------------------------------------------------
constexpr glm::vec4 backdropColour{0.12f, 0.1f, 0.2f, 0.78f};
constexpr float fillSpeed = 2.5f; // the backdrop rolls down in 0.4 s
// Tall enough that its two buttons stand a fingertip apart (217 units) on the smallest page.
constexpr glm::vec2 cardSize{920.f, 1040.f};
constexpr glm::vec2 badgeSize{180.f, 180.f};
constexpr glm::vec2 buttonSize{720.f, ui::buttonHeight};
// --------------------------------------------------------------------------------------------------

} // namespace

PrivacyWindow buildPrivacyWindow(Transform& canvas, StartUpManager& manager) {
    using namespace ui;
    PrivacyWindow window;
    GameObject& root = createGameObject("Privacy Window", &canvas);
    stretch(root.transform());
    window.root = &root;

    // The backdrop rolls down from the top edge; its behaviour shows the card once it is full.
    Image& backdrop = shade(root.transform(), "Background_graphic");
    backdrop.color = backdropColour;
    backdrop.fillMethod = FillMethod::vertical;
    backdrop.fillOrigin = 1; // from the top
    // Starts empty, in step with `graphicInitialFill` below, so the backdrop does not flash at
    // full size before the fill begins.
    backdrop.fillAmount = 0.f;
    auto& fill = backdrop.gameObject().addComponent<PrivacyWindowFill>();
    fill.graphic1 = Ref<Image>(backdrop);
    fill.graphicInitialFill = 0.f;
    fill.graphicFinalFill = 1.f;
    fill.speed = fillSpeed;
    fill.startUpManager = Ref<StartUpManager>(manager);
    window.background = &fill;

    // Set 40 below the centre to balance the badge on its top edge: the card spans 480 above the
    // centre to 560 below, and the badge's 90 of overhang brings the top to 570.
    Image& card = panel(root.transform(), "Inner Panel", centered(cardSize, {0.f, -40.f}), palette::paper);
    window.innerPanel = &card.gameObject();
    fill.innerPrivacyPanel = Ref<GameObject>(card.gameObject());
    Transform& face = card.transform();

    // The top edge is 90 above the card's and the badge is 180 high, so its centre lies exactly on
    // the card's edge. Its lower half ends 90 down, which leaves 40 before the title.
    circle(face, "Badge", at({0.5f, 1.f}, {0.f, 90.f}, badgeSize), palette::secondary);
    icon(*face.find("Badge"), "Icon", icons::shield, centered(badgeSize * 0.55f));
    TranslatedText::attach(
        label(face, "Title", titleText, at({0.5f, 1.f}, {0.f, -130.f}, {840.f, 110.f}), titleSize),
        "privacy.title");
    // Read once while building, so a later change of the setting does not alter this window. The
    // same flag picks both the English text and the translation key, which must agree or a
    // translated notice would say something different about where scores go.
    const bool online = !platform::Settings::active().get("games_service_url").empty();
    Text& body =
        label(face, "Body", online ? bodyTextOnline : bodyText,
              at({0.5f, 1.f}, {0.f, -250.f}, {800.f, 340.f}), bodySize, palette::ink, TextAlign::center);
    // Text starts right under the title however few lines a translation needs. The box ends 590
    // below the card's top, which is 450 above its bottom, so the policy button, rising from 300,
    // has 150 units before it meets the box.
    body.verticalAlign = TextVerticalAlign::top;
    TranslatedText::attach(body, online ? "privacy.messageOnline" : "privacy.message");

    Button& read = button(face, "Read Policy", readPolicyText, at({0.5f, 0.f}, {0.f, 300.f}, buttonSize),
                          palette::secondary);
    read.onClick.add<&StartUpManager::showFullPrivacyPolicy>(&manager);
    TranslatedText::attach(*read.transform().find("Label")->gameObject().getComponent<Text>(),
                           "privacy.readPolicy");
    window.readPolicyButton = &read;

    Button& accept =
        button(face, "Accept", acceptText, at({0.5f, 0.f}, {0.f, 60.f}, buttonSize), palette::primary);
    accept.onClick.add<&PrivacyWindowFill::acceptedShortPrivacyPolicy>(&fill);
    TranslatedText::attach(*accept.transform().find("Label")->gameObject().getComponent<Text>(),
                           "privacy.accept");
    window.acceptButton = &accept;

    // The card is switched off separately from the root: otherwise it would appear as soon as the
    // root is activated, before the backdrop has filled.
    card.gameObject().setActive(false);
    root.setActive(false);
    return window;
}

} // namespace game
