/*
 * Scores the run landing by landing. ballFinishedBounce is the way in: it adds the points and
 * stores a new best, then checks the power-up and difficulty milestones against the new total.
 * Coins take their own path through addICoin and setTotalICoins, which keep the store, the field
 * and the label in step. awake loads the saved coin and play counts and notes the label's resting
 * scale, to which every beat returns.
 */
#include "game/score/scoreCounter.hpp"

#include "game/run/runControl.hpp"
#include "game/saves/savedCounter.hpp"
#include "game/saves/savedState.hpp"
#include "game/score/numberForms.hpp"

namespace game {
namespace {

constexpr float difficultyStep = 0.027f; // seconds off every later flight
constexpr int scarcityCap = 100;
constexpr int milestoneBaseGap = 50;

} // namespace

int ScoreCounter::highScore() {
    return savedState().highScore();
}

void ScoreCounter::setHighScore(int value) {
    savedState().setHighScore(value);
}

void ScoreCounter::awake() {
    highScorePassed = false;
    if (Text* label = scoreLabel.get()) originalScoreCounterScale = label->transform().localScale();
    if (GameObject* bonus = scoreBonusTextObject.get()) bonus->setActive(false);
    iCoinCount = counters::iCoins(iCoinBankLimit).read(savedState().store());
    if (Text* coins = iCoinCounterLabel.get()) coins->text = roundDownInThousands(iCoinCount);
    playCount = counters::playCount.read(savedState().store());
}

void ScoreCounter::ballFinishedBounce(int scoreToAdd, bool forPowerup) {
    // While scoring is closed a landing is dropped whole: no points, no effects and no milestones.
    if (!allowedToReadScore) return;
    countLanding(scoreToAdd, forPowerup);
    grantPowerUpsAtScore();
    stepDifficultyAtScore();
}

void ScoreCounter::countLanding(int scoreToAdd, bool forPowerup) {
    // In 64 bits so a landing at the cap can never wrap before it is clamped.
    const long long sum = static_cast<long long>(countedScore) + scoreToAdd;
    countedScore = static_cast<int>(sum > scoreCap ? scoreCap : sum);
    // Equalling the best does not pass it. Once it is passed, each landing that raises the score
    // stores it again, so the saved best follows the run.
    if (ownPressMade && countedScore > highScore()) {
        highScorePassed = true;
        setHighScore(countedScore);
    }
    if (forPowerup) startRoutine(doAdd10ScoreEffect());
    startRoutine(doScoreDisplayerBeatEffect(forPowerup));
    if (Text* label = scoreLabel.get()) label->text = thousandsForm(countedScore);
}

void ScoreCounter::grantPowerUpsAtScore() {
    // Reached or passed: a powered landing that jumps over a milestone must not lose every
    // later power-up of the run.
    if (countedScore >= powerUpInstantiationMilestone) {
        if (PowerUpGrants* spawner = boxSpawner.get()) spawner->grantPowerUp();
        // The increase is a tenth of the milestone just reached: 40 gives 4, so the next is 40 + 4
        // + 50 = 94, then 94 + 9 + 50 = 153. Once the increase exceeds the cap it is no longer
        // recalculated, and the gap stays constant.
        if (powerUpScarcityIncrease <= scarcityCap)
            powerUpScarcityIncrease =
                static_cast<int>(static_cast<float>(powerUpInstantiationMilestone) * 0.1f);
        powerUpInstantiationMilestone += powerUpScarcityIncrease + milestoneBaseGap;
    }
}

void ScoreCounter::stepDifficultyAtScore() {
    // The first test also keeps the remainder from dividing by zero, so it must stay in front.
    // With a milestone of 25, totals such as 25, 50 and 75 bring a step, until the maximum count
    // is reached.
    if (speedIncreaseMilestone > 0 && countedScore % speedIncreaseMilestone == 0 &&
        speedIncreasedCount < maxSpeedIncreaseCount) {
        if (RunControl* manager = runManager.get()) manager->increaseGameSpeed(difficultyStep);
        if (SpeedAlerts* alertManager = alerts.get()) alertManager->showSpeedIncreasedAlert();
        ++speedIncreasedCount;
    }
}

void ScoreCounter::setTotalICoins(int amount) {
    // An amount above the limit is refused whole rather than clamped, so store, field and label
    // keep the old total.
    if (amount > iCoinBankLimit) return;
    savedState().setICoins(amount);
    iCoinCount = amount;
    if (Text* coins = iCoinCounterLabel.get()) coins->text = roundDownInThousands(amount);
}

void ScoreCounter::addICoin() {
    // The run's own tally rises even when the bank is full and the line below changes nothing.
    iCoinsCollected = saturatingAdd(iCoinsCollected, 1);
    setTotalICoins(saturatingAdd(iCoinCount, 1));
}

std::string ScoreCounter::roundDownInThousands(int amount) {
    return shortThousandsForm(amount);
}

Routine ScoreCounter::doScoreDisplayerBeatEffect(bool forPowerup) {
    const float scaleSpeed = forPowerup ? 12.f : 8.f;
    // The peak is the resting scale plus a fixed amount: from 1, an ordinary landing swells to 1.5
    // and a powered one to 2.
    const float s = originalScoreCounterScale.x + (forPowerup ? 1.0f : 0.5f);
    glm::vec3 targetScale(s);
    for (;;) {
        // Looked up afresh each frame, since the label may be destroyed while the routine waits.
        Text* label = scoreLabel.get();
        if (!label) co_return;
        Transform& t = label->transform();
        if (approximately(t.localScale(), targetScale)) co_return;
        t.setLocalScale(moveTowards(t.localScale(), targetScale, scaleSpeed * Time::deltaTime()));
        // At the peak the target switches to the resting scale in the same frame; otherwise the
        // test above would end the routine next frame with the label still enlarged.
        if (approximately(t.localScale(), targetScale)) targetScale = originalScoreCounterScale;
        co_await nextFrame();
    }
}

Routine ScoreCounter::doAdd10ScoreEffect() {
    GameObject* bonus = scoreBonusTextObject.get();
    if (!bonus) co_return;
    bonus->setActive(true);
    // A UI label's place in its parent is its anchored position.
    const glm::vec2 current = bonus->transform().anchoredPosition;
    const glm::vec2 startPos(40.f, current.y);
    const glm::vec2 endPosition(270.f, current.y - 150.f);
    bonus->transform().anchoredPosition = startPos;
    for (;;) {
        if (!(bonus = scoreBonusTextObject.get())) co_return;
        Transform& t = bonus->transform();
        if (approximately(t.anchoredPosition, endPosition)) {
            bonus->setActive(false);
            // Putting the label back restores its height as well. The next flight reads its height
            // from here, so without this each one would start 150 lower.
            t.anchoredPosition = startPos;
            co_return;
        }
        t.anchoredPosition = moveTowards(t.anchoredPosition, endPosition, 300.f * Time::deltaTime());
        co_await nextFrame();
    }
}

} // namespace game
