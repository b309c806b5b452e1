#pragma once
// The run's score: counts landings, beats the score label, flies the +10 label on a powered
// landing, shows the iCoin total, keeps the stored high score up to date as the score passes it,
// and tells the run's pacing when the score reaches its milestones (a difficulty step: the run
// speeds up and the alerts say so; a power-up grant: the spawner may place one). Those that are
// told are reached through the small interfaces below, so the score includes none of them.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/text.hpp"

#include <string>

namespace game {

class RunControl;

// Told when the score grants a power-up: a box laid from now on may carry one (the spawner).
class PowerUpGrants : public Component {
  public:
    virtual void grantPowerUp() = 0;
};

// Told at each difficulty step (the alerts).
class SpeedAlerts : public Component {
  public:
    virtual void showSpeedIncreasedAlert() = 0;
};

class ScoreCounter : public Component {
  public:
    static constexpr int scoreCap = 9'999'999;
    static constexpr int iCoinBankLimit = 999'999;

    Ref<SpeedAlerts> alerts;
    Ref<RunControl> runManager;
    bool allowedToReadScore = false;
    Ref<Text> scoreLabel;
    Ref<Text> iCoinCounterLabel;
    Ref<GameObject> scoreBonusTextObject;
    int speedIncreaseMilestone = 25;
    int speedIncreasedCount = 0;
    int maxSpeedIncreaseCount = 10;
    Ref<PowerUpGrants> boxSpawner;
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

    // A landing worth scoreToAdd (a power-up flight's is worth more): counted, then the
    // milestones it reached are told.
    void ballFinishedBounce(int scoreToAdd, bool forPowerup);
    void addICoin();
    void setTotalICoins(int amount);
    static std::string roundDownInThousands(int amount);

  private:
    void countLanding(int scoreToAdd, bool forPowerup);
    void grantPowerUpsAtScore();
    void stepDifficultyAtScore();
    Routine doScoreDisplayerBeatEffect(bool forPowerup);
    Routine doAdd10ScoreEffect();

    HOPLINE_FIELDS(alerts, runManager, allowedToReadScore, scoreLabel, iCoinCounterLabel,
                   scoreBonusTextObject, speedIncreaseMilestone, speedIncreasedCount, maxSpeedIncreaseCount,
                   boxSpawner, powerUpInstantiationMilestone, countedScore, highScorePassed, ownPressMade,
                   originalScoreCounterScale, playCount, iCoinCount, iCoinsCollected, powerUpScarcityIncrease)
};

} // namespace game
