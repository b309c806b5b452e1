#pragma once
// The controller of the run scene: starts the run, owns the game's time scale (normal or frozen),
// pause and resume with the 3-2-1 countdown, the reaction to the loss of the ball, the end-of-run
// bookkeeping, leaving the run, the difficulty step, and the world-reset event through which the
// whole world moves back along z (floating origin).

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/ui/text.hpp"

#include <string_view>

namespace game {

class BallBounceController;
class BoxSpawner;
class ScoreCounter;
// Built by later steps of the run; the references stay empty until the scene carries them.
class RunCurtain;
class ContinuationOffer;
class GameEndCounter;
class MusicManager;

class RunManager : public Component {
  public:
    // True while the ball is in play; the ball and the camera do nothing while it is false.
    bool gameStarted = false;
    Ref<GameObject> Ball;
    Ref<GameObject> gameCamera;
    Ref<Text> unfreezingCountdownText;
    Ref<BallBounceController> ballBounceController;
    Ref<GameObject> loadingScreenCanvas;
    Ref<RunCurtain> loadingGraphic_Gameside;
    Ref<GameObject> NonPauseMenu;
    Ref<GameObject> PauseMenu;
    Ref<GameObject> GameEndMenu;
    Ref<ContinuationOffer> gameContinuationManager;
    Ref<ScoreCounter> GCC;
    Ref<GameEndCounter> GCUC;
    Ref<MusicManager> musicManager;
    Ref<GameObject> RatingDialogBox;
    Ref<BoxSpawner> boxSpawner;
    float NormalTimescale = 1.f;
    float frozenTimescale = 0.f;
    // Process-wide: survives scene loads (the home menu reads it).
    static inline bool gameIsPaused = false;
    Event<float> returnWorldToBegining;
    bool doResumeCountDown = false;
    float c = 0.f;

    int currentWorldType() const { return currentWorldType_; }

    void awake() override;
    void start() override;
    void onApplicationPause(bool isPaused) override;

    void startGamePlay_phase();
    void Pause_Clicked();
    void ResumeGame_Clicked();
    void EndGame_Clicked();
    void ReplayGame_Clicked();
    void ballDestroyed();
    void FinishedCountdown_ContinuationOption();
    void PrepareGameForContinuation();
    void setGameSpeedToFrozen(bool doCountDownOnUnfreeze);
    void setGameSpeedToNormal();
    void increaseGameSpeed(float value);
    void worldIsAtFarthestPoint(float farthestWorldPoint);
    void RateGame();
    void CancelRating();
    void viewInstagramPageClicked();

  private:
    void UpdateGooglePlay_achievement();
    Routine countDownThenUnfreeze();
    Routine waitThenShowContinuationMenu();
    Routine checkForShowingRating_dialogBox();

    void setAllowedToReadScore(bool allowed);
    void changeMusicVolume(float fraction);
    void openContinuationOffer();
    void activateTransition(std::string_view destination);
    void reportAchievement(std::string_view settingKey);
    static void show(const Ref<GameObject>& object, bool visible);
    // The window's own opening sound, when it carries one.
    static void playOpeningSound(GameObject& window);

    int currentWorldType_ = 0;
    RoutineHandle countdownRoutine_;
};

} // namespace game
