#include "game/scenes/templates/alerts.hpp"

#include "game/content/soundLibrary.hpp"
#include "game/language/savedLanguageText.hpp"
#include "game/scenes/rankTable.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/score/alertBox.hpp"
#include "game/score/alertManager.hpp"
#include "game/score/scoreCounter.hpp"
#include "platform/audio/audioSource.hpp"

#include <utility>

namespace game {
namespace {

// Texts by their keys in the language resource, with their English; short enough for one line
// at the alert's size in every language.
constexpr std::pair<const char*, const char*> startingTexts[] = {{"run.startHop", "Let's hop!"},
                                                                 {"run.startGo", "Go for it!"},
                                                                 {"run.startEyes", "Eyes ahead!"},
                                                                 {"run.startSharp", "Stay sharp!"}};
constexpr const char* highScoreText = "New best!";
constexpr const char* speedUpText = "Faster!";
constexpr const char* tutorialStartText = "Tutorial";
constexpr const char* tutorialDoneText = "Tutorial complete!";
// Layout (canvas units): in the band between the score (down to 320 from the top) and the track's
// far end (about 490 from the top on a phone), so an alert never hides the boxes ahead.
constexpr glm::vec2 boxPosition{0.f, -335.f}; // its top edge
constexpr glm::vec2 boxSize{700.f, 110.f};
constexpr float alertFontSize = 56.f;
// The text's bounce: a leg of 14 from half a leg above the middle, so a line of the alert's size
// (about 66 tall) keeps inside the pill at every moment.
constexpr float textBounce = 14.f;
// The burst: an outline of the pill that leaps out from its edge and fades, a fifth larger at
// most, so it stays in that band and on a phone's screen.
constexpr glm::vec2 flashMargin{20.f, 20.f};
constexpr float flashRingThickness = 9.f;
constexpr float flashRestAlpha = 0.8f;
constexpr float flashGrowth = 0.2f;

} // namespace

AlertManager& buildAlerts(Scene& scene, Transform& hud, ScoreCounter& counter) {
    Image& pill = ui::panel(hud, "Alert Box", ui::at({0.5f, 1.f}, boxPosition, boxSize),
                            {0.16f, 0.17f, 0.24f, 0.35f}, boxSize.y / 2.f);
    pill.raycastTarget = false;
    GameObject& box = pill.gameObject();
    Text& text = ui::label(box.transform(), "Alert Text", "", ui::centered(boxSize, {0.f, textBounce / 2.f}),
                           alertFontSize, ui::palette::white);
    text.raycastTarget = false;
    const glm::vec2 flashSize = boxSize + flashMargin;
    Image& flash = ui::panel(box.transform(), "Flash", ui::centered(flashSize),
                             {1.f, 0.85f, 0.3f, flashRestAlpha}, flashSize.y / 2.f);
    flash.sprite.thickness = flashRingThickness;
    flash.raycastTarget = false;
    auto& property = box.addComponent<AlertBox>();
    property.textGraphicTransform = Ref<GameObject>(text.gameObject());
    property.flashExtraTransform = Ref<GameObject>(flash.gameObject());
    property.flashExtraImage = Ref<Image>(flash);
    property.scaleChangeRange = flashGrowth;
    property.textPositionChangeRange = textBounce;

    GameObject& managerObject = scene.createGameObject("Alert Manager");
    managerObject.addComponent<AudioSource>().setClip(SoundLibrary::get(SoundId::alertChime));
    auto& alerts = managerObject.addComponent<AlertManager>();
    alerts.scoreCounter = Ref<ScoreCounter>(counter);
    alerts.alertBoxObject = Ref<GameObject>(box);
    alerts.highScorePassedText = savedLanguageText("run.newBest", highScoreText);
    alerts.speedIncreasedText = savedLanguageText("run.faster", speedUpText);
    alerts.tutorialStartText = savedLanguageText("run.tutorialStart", tutorialStartText);
    alerts.tutorialCompleteText = savedLanguageText("run.tutorialComplete", tutorialDoneText);
    for (const auto& [key, english] : startingTexts)
        alerts.startingDistractionTexts.push_back(savedLanguageText(key, english));
    alerts.rankingsNames = ranks::namesInSavedLanguage();
    alerts.rankingsScores = ranks::thresholds();
    return alerts;
}

} // namespace game
