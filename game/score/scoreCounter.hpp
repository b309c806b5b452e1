#pragma once
// The run's score: counts landings, beats the score label, flies the +10 label on a powered
// landing, shows the iCoin total, keeps the stored high score up to date as the score passes it,
// and paces the run (difficulty steps and power-up grants).

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/text.hpp"

#include <string>

namespace game {

class AlertManager;
class BoxSpawner;
class RunManager;

class ScoreCounter : public Component {
  public:
    static constexpr int scoreCap = 9'999'999;
    static constexpr int iCoinBankLimit = 999'999;

    Ref<AlertManager> alerts;
    Ref<RunManager> runManager;
    bool allowedToReadScore = false;
    Ref<Text> scoreLabel;
    Ref<Text> iCoinCounterLabel;
    Ref<GameObject> scoreBonusTextObject;
    int speedIncreaseMilestone = 25;
    int speedIncreasedCount = 0;
    int maxSpeedIncreaseCount = 10;
    Ref<BoxSpawner> boxSpawner;
    int powerUpInstantiationMilestone = 40;
    int countedScore = 0;
    bool highScorePassed = false;
    // A run the player has not steered yet (the ball hops on its own over the first groups) makes
    // no best: the stored high score moves only once this is set.
    bool ownPressMade = false;
    glm::vec3 originalScoreCounterScale{1.f};
    int playCount = 0;
    int iCoinCount = 0;
    int iCoinsCollected = 0; // picked up in this run (a paid continuation does not take them back)
    int powerUpScarcityIncrease = 0;

    static int highScore();
    static void setHighScore(int value);

    void awake() override;

    void ballFinishedBounce(int scoreToAdd, bool forPowerup);
    void addICoin();
    void setTotalICoins(int amount);
    static std::string addComma(int amount);
    static std::string roundDownInThousands(int amount);

  private:
    Routine doScoreDisplayerBeatEffect(bool forPowerup);
    Routine doAdd10ScoreEffect();

    HOPLINE_FIELDS(alerts, runManager, allowedToReadScore, scoreLabel, iCoinCounterLabel,
                   scoreBonusTextObject, speedIncreaseMilestone, speedIncreasedCount, maxSpeedIncreaseCount,
                   boxSpawner, powerUpInstantiationMilestone, countedScore, highScorePassed, ownPressMade,
                   originalScoreCounterScale, playCount, iCoinCount, iCoinsCollected, powerUpScarcityIncrease)
};

} // namespace game
