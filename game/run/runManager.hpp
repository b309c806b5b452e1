#pragma once
// The controller of the run scene: starts the run, owns the game's time scale (normal or frozen),
// pause and resume with the 3-2-1 countdown, the reaction to the loss of the ball, the end-of-run
// bookkeeping, leaving the run, the difficulty step, and the world-reset event through which the
// whole world moves back along z (floating origin).

#include "game/prelude.hpp"
#include "game/run/runControl.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/text.hpp"

#include <string>
#include <string_view>

namespace game {

class BallBounceController;
class BoxSpawner;
class ScoreCounter;
class RunTransition;
class ContinuationOffer;
class GameEndCounter;
class MusicManager;

class RunManager : public RunControl {
  public:
    // Scene data: set by the run scene's builder; the curtain and the camera rig register
    // themselves (runCurtain, gameCamera) when they wake.
    Ref<GameObject> ball;
    Ref<GameObject> gameCamera; // the camera rig names itself here; the run itself reads it nowhere
    Ref<Text> unfreezingCountdownText;
    Ref<GameObject> loadingScreenCanvas;
    Ref<RunTransition> runCurtain;
    Ref<GameObject> nonPauseMenu;
    Ref<GameObject> pauseMenu;
    Ref<GameObject> gameEndMenu;
    Ref<ContinuationOffer> continuationOffer;
    Ref<ScoreCounter> scoreCounter;
    Ref<GameEndCounter> gameEndCounter;
    Ref<MusicManager> musicManager;
    Ref<GameObject> ratingDialogBox;
    Ref<BoxSpawner> boxSpawner;

    // State others read (gameStarted, gameIsPaused and the world-reset event: see RunControl).
    // The music's share of its volume while the continuation offer is up after a loss.
    static constexpr float lossMusicVolume = 0.14f;
    int currentWorldType() const override { return currentWorldType_; }
    bool resumeCountdownRunning() const override { return static_cast<bool>(countdownRoutine_); }
    GameObject* loadingScreen() const override { return loadingScreenCanvas.get(); }

    void awake() override;
    void start() override;
    void onApplicationPause(bool isPaused) override;

    void startGamePlayPhase() override;
    void pauseClicked();
    void resumeGameClicked();
    void endGameClicked();
    void replayGameClicked();
    void ballDestroyed() override;
    void finishedCountdownContinuationOption() override;
    void prepareGameForContinuation() override;
    void setGameSpeedToFrozen(bool doCountDownOnUnfreeze) override;
    void setGameSpeedToNormal() override;
    void increaseGameSpeed(float value) override;
    void worldIsAtFarthestPoint(float farthestWorldPoint) override;
    void rateGame();
    void cancelRating();
    void viewInstagramPageClicked();

  private:
    void handOverRun();
    void unlockAchievement();
    Routine countDownThenUnfreeze();
    Routine waitThenShowContinuationMenu();
    Routine checkForShowingRatingDialogBox();

    void setAllowedToReadScore(bool allowed);
    void changeMusicVolume(float fraction);
    void openContinuationOffer();
    void activateTransition(std::string_view destination);
    void reportAchievement(const std::string& id, std::string_view what);
    static void show(const Ref<GameObject>& object, bool visible);
    // The window's own opening sound, when it carries one.
    static void playOpeningSound(GameObject& window);

    Ref<BallBounceController> ballBounceController_;
    float normalTimescale_ = 1.f;
    float frozenTimescale_ = 0.f;
    bool doResumeCountDown_ = false;
    float countdownLeft_ = 0.f; // seconds of the resume countdown still to run
    int currentWorldType_ = 0;
    RoutineHandle countdownRoutine_;

    HOPLINE_FIELDS(ball, gameCamera, unfreezingCountdownText, loadingScreenCanvas, runCurtain, nonPauseMenu,
                   pauseMenu, gameEndMenu, continuationOffer, scoreCounter, gameEndCounter, musicManager,
                   ratingDialogBox, boxSpawner, gameStarted, returnWorldToBeginning, ballBounceController_,
                   normalTimescale_, frozenTimescale_, doResumeCountDown_, countdownLeft_, currentWorldType_,
                   countdownRoutine_)
};

} // namespace game
