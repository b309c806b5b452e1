#pragma once
// The run's alerts: a starting message a second into the run, the high-score message when the
// score passes the stored best, and the name of every new rank the score reaches after that,
// each rank also reported to the games service as its achievement (only when signed in).
// A run climbs ranks only once it has beaten the best: below it, its rank cannot be higher.

#include "game/prelude.hpp"
#include "game/run/tutorialManager.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/text.hpp"

#include <string>
#include <vector>

namespace game {

class AlertBox;
class ScoreCounter;
class SoundEffectGate;

class AlertManager : public TutorialAlerts {
  public:
    Ref<ScoreCounter> scoreCounter;
    Ref<GameObject> alertBoxObject;
    Ref<AlertBox> alertBox;
    Ref<Text> textBox;
    float thresholdForDistraction = 0.f; // kept with the scene data; no rule reads it
    std::string highScorePassedText;
    std::string speedIncreasedText;             // kept with the scene data; the speed-up shows no alert
    std::string tutorialStartText = "Tutorial"; // the starting message of a tutorial run
    std::string tutorialCompleteText;
    Ref<SoundEffectGate> soundEffects;
    std::vector<std::string> startingDistractionTexts;
    std::vector<std::string> rankingsNames;
    std::vector<float> rankingsScores;
    Ref<AudioSource> audioSource;
    int currentScore = 0;
    int currentRankId = 0;
    bool doneHighScoreCelebration = false;

    static constexpr float startingAlertDelay = 1.f;
    static constexpr float alertShownSeconds = 2.f;

    void awake() override;
    void start() override;
    void update() override;

    void showAlertText(const std::string& text);
    void showTutorialCompleteAlert() override;
    void showSpeedIncreasedAlert() override {}
    int checkNewRankId(int Score) const;
    void reportAchievement(int rank);

  private:
    Routine startSequence();
    Routine doAlertFlashAnimation();
    bool soundIsAllowed() const;
    void playAlertSound();

    HOPLINE_FIELDS(scoreCounter, alertBoxObject, alertBox, textBox, thresholdForDistraction,
                   highScorePassedText, speedIncreasedText, tutorialStartText, tutorialCompleteText,
                   soundEffects, startingDistractionTexts, rankingsNames, rankingsScores, audioSource,
                   currentScore, currentRankId, doneHighScoreCelebration)
};

} // namespace game
