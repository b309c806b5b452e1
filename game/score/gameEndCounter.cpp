/*
 * Fills in the figures of the game-end menu and runs its score count-up. showSmoothCountOfUnits
 * writes the best score, badge and coins at once, then runUnitsScore sets the target and speed and
 * starts the sound. From there update moves the count on each frame until it meets the target,
 * then stops the sound and itself. The label's shrinking runs beside it as a separate routine.
 */
#include "game/score/gameEndCounter.hpp"

#include "game/audio/soundEffectGate.hpp"
#include "game/saves/savedState.hpp"
#include "game/score/numberForms.hpp"
#include "game/score/scoreCounter.hpp"

namespace game {
namespace {

constexpr float startScale = 4.f;
constexpr float shrinkSpeed = 5.f; // scale units per second

} // namespace

void GameEndCounter::awake() {
    audioplayer = getComponent<AudioSource>();
    if (!soundEffects) soundEffects = Engine::current().findObjectOfType<SoundEffectGate>();
}

bool GameEndCounter::soundIsAllowed() const {
    // Without the scene's sound gate the stored sound setting decides.
    if (const SoundEffectGate* sfx = soundEffects.get()) return sfx->soundIsAllowed;
    return savedState().soundOn();
}

void GameEndCounter::showSmoothCountOfUnits(int score) {
    showBestAndICoins();
    runUnitsScore(score);
}

void GameEndCounter::showBestAndICoins() {
    const ScoreCounter* counter = scoreCounter.get();
    if (Text* best = bestScoreGraphic.get()) best->text = addComma(ScoreCounter::highScore());
    // Without a counter nothing says the best was beaten, so the badge is hidden.
    if (GameObject* badge = newBestBadge.get()) badge->setActive(counter && counter->highScorePassed);
    if (Text* coins = collectedICoinsGraphic.get())
        coins->text = "+" + addComma(counter ? counter->iCoinsCollected : 0);
}

void GameEndCounter::runUnitsScore(int units) {
    forScoreCount = true;
    finalValue = units;
    // The speed grows with the score so that the duration stays fixed: 700 units over 1.4 s is 500
    // units per second. A score of 0 gives speed 0, and update ends the count on its first pass.
    countSpeed = static_cast<float>(units) / countSeconds;
    // The label starts from 0 in the frame the menu opens, not from whatever it showed before.
    if (Text* label = collectedScoreGraphic.get()) label->text = addComma(0);
    startRoutine(showTextScaleDownEffect());
    startCount = true;
    if (soundIsAllowed())
        if (AudioSource* source = audioplayer.get()) source->play();
}

void GameEndCounter::update() {
    if (!startCount) return;
    smoothCountValue =
        moveTowards(smoothCountValue, static_cast<float>(finalValue), countSpeed * Time::deltaTime());
    if (forScoreCount)
        if (Text* label = collectedScoreGraphic.get())
            label->text = addComma(static_cast<int>(smoothCountValue));
    // The exact comparison relies on moveTowards landing on the target rather than passing it.
    // Scores up to the cap of 9,999,999 are also held exactly by a float.
    if (smoothCountValue == static_cast<float>(finalValue)) {
        startCount = false;
        // Back to zero so that the next count does not start from this one's end value.
        smoothCountValue = 0.f;
        if (AudioSource* source = audioplayer.get()) source->stop();
    }
}

Routine GameEndCounter::showTextScaleDownEffect() {
    Text* label = collectedScoreGraphic.get();
    if (!label) co_return;
    Transform& textUITransform = label->transform();
    // The resting scale must be read before the label is enlarged, since it is both the base of
    // the enlargement and the goal of the shrinking.
    const glm::vec3 targetLocalScale = textUITransform.localScale();
    textUITransform.setLocalScale(startScale * targetLocalScale);
    while (!approximately(textUITransform.localScale(), targetLocalScale)) {
        textUITransform.setLocalScale(
            moveTowards(textUITransform.localScale(), targetLocalScale, shrinkSpeed * Time::deltaTime()));
        co_await nextFrame();
    }
}

std::string GameEndCounter::addComma(int amount) {
    return thousandsForm(amount);
}

} // namespace game
