#include "game/run/runManager.hpp"

#include "game/audio/musicManager.hpp"
#include "game/audio/windowSounds.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/ball/ballTrack.hpp"
#include "game/run/continuationOffer.hpp"
#include "game/run/runTransition.hpp"
#include "game/saves/savedCounter.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneNames.hpp"
#include "game/score/gameEndCounter.hpp"
#include "game/score/scoreCounter.hpp"
#include "game/services/gamesServiceIds.hpp"
#include "game/world/boxSpawner.hpp"
#include "platform/app/settings.hpp"
#include "platform/services/gamesService.hpp"
#include "platform/services/services.hpp"

#include <string>

namespace game {
namespace {

// The resume countdown starts above 3 so that "3" shows a little shorter than "2" and "1": the
// player sees the count begin at once and the game moves about 2.6 s after the resume tap.
constexpr float countdownStart = 3.6f;
constexpr float continuationOfferDelay = 0.8f; // real seconds after the loss
constexpr float ratingCheckDelay = 0.5f;       // real seconds after the game-end menu opens
// The saved counter climbs by one at a game end: 0 becomes 1, 1 becomes 2. Found at 2 in a run
// that passed the high score, it opens the dialog and is set to 3, at which neither branch acts
// again.
constexpr int ratingShowsAtCount = 2;
constexpr int ratingDone = 3;

} // namespace

void RunManager::show(const Ref<GameObject>& object, bool visible) {
    if (GameObject* o = object.get()) o->setActive(visible);
}

void RunManager::playOpeningSound(GameObject& window) {
    if (auto* sounds = window.getComponent<WindowSounds>()) sounds->playSoundEffectOnOpen();
}

void RunManager::awake() {
    Time::setTimeScale(normalTimescale_);
    currentWorldType_ = savedState().currentWorldType();
    handOverRun();
    show(loadingScreenCanvas, true);
}

void RunManager::handOverRun() {
    // The scene gives the run its parts and only the run: each part learns its run here, before
    // any of them wakes (they are built after the manager); a part that has a run keeps it.
    const auto tell = [this](auto* part) {
        if (part && !part->runManager) part->runManager = Ref<RunControl>(*this);
    };
    tell(scoreCounter.get());
    tell(boxSpawner.get());
    tell(continuationOffer.get());
    if (GameObject* ballObject = ball.get()) tell(ballObject->getComponent<BallBounceController>());
}

void RunManager::start() {
    gameStarted = false;
    // The flag is static and outlives the scene, so leaving from the pause menu would otherwise
    // start the next run marked as paused.
    gameIsPaused = false;
    // The scene hands over its curtain (runCurtain) and the canvas it covers.
    if (!scoreCounter) scoreCounter = getComponent<ScoreCounter>();
    if (GameObject* ballObject = ball.get())
        ballBounceController_ = ballObject->getComponent<BallBounceController>();
    if (!ballBounceController_) Log::error("RunManager: the ball has no BallBounceController");
    show(gameEndMenu, false);
    show(pauseMenu, false);
    show(nonPauseMenu, true);
    if (Text* text = unfreezingCountdownText.get()) text->gameObject().setActive(false);
    startGamePlayPhase();
}

void RunManager::startGamePlayPhase() {
    gameStarted = true;
    setAllowedToReadScore(true);
    show(ball, true);
    show(nonPauseMenu, true);
    Time::setTimeScale(normalTimescale_);
}

void RunManager::pauseClicked() {
    // A pause during the resume countdown wins: the countdown stops and the next resume runs a
    // fresh one, so the game never starts moving under the pause menu.
    if (countdownRoutine_) {
        stopRoutine(countdownRoutine_);
        countdownRoutine_ = {};
        if (Text* text = unfreezingCountdownText.get()) text->gameObject().setActive(false);
    }
    doResumeCountDown_ = true;
    Time::setTimeScale(frozenTimescale_);
    gameIsPaused = true;
    setAllowedToReadScore(false);
    changeMusicVolume(0.4f);
    show(nonPauseMenu, false);
    show(pauseMenu, true);
    savedState().flush(); // a paused game is often left for good: its state goes to the disk now
}

void RunManager::onApplicationPause(bool isPaused) {
    // Once the ball is lost gameStarted is false, so sending the game to the background then does
    // not open the pause menu over the continuation offer.
    if (isPaused && gameStarted) pauseClicked();
}

// Score reading and full music volume return at once, while after a pause the time scale stays at
// 0 and gameIsPaused stays true until the countdown ends.
void RunManager::resumeGameClicked() {
    setAllowedToReadScore(true);
    show(pauseMenu, false);
    show(nonPauseMenu, true);
    setGameSpeedToNormal();
    changeMusicVolume(1.f);
}

// Leaves gameIsPaused alone, which lets TutorialManager tell a lesson's freeze from a real pause.
// The countdown choice waits for the next setGameSpeedToNormal call.
void RunManager::setGameSpeedToFrozen(bool doCountDownOnUnfreeze) {
    doResumeCountDown_ = doCountDownOnUnfreeze;
    Time::setTimeScale(frozenTimescale_);
}

void RunManager::setGameSpeedToNormal() {
    if (doResumeCountDown_) {
        // Used up here, so the next thaw counts down only if a new freeze or pause asks for it.
        doResumeCountDown_ = false;
        countdownRoutine_ = startRoutine(countDownThenUnfreeze());
        return;
    }
    Time::setTimeScale(normalTimescale_);
    gameIsPaused = false;
}

Routine RunManager::countDownThenUnfreeze() {
    Text* text = unfreezingCountdownText.get();
    countdownLeft_ = countdownStart;
    if (text) {
        text->gameObject().setActive(true);
        text->text = std::to_string(static_cast<int>(countdownLeft_));
    }
    // Real time: the game itself stands still until the count is over.
    while (countdownLeft_ > 1.0f) {
        co_await nextFrame();
        countdownLeft_ -= Time::unscaledDeltaTime();
        // The count ends on 1: the frame that would read 0 already plays.
        if (countdownLeft_ <= 1.0f) break;
        if ((text = unfreezingCountdownText.get()))
            text->text = std::to_string(static_cast<int>(countdownLeft_));
    }
    if ((text = unfreezingCountdownText.get())) text->gameObject().setActive(false);
    countdownRoutine_ = {};
    Time::setTimeScale(normalTimescale_);
    gameIsPaused = false;
}

// The track speed grows by 5% of its present value, so the steps compound: 20 becomes 21, then
// 22.05. The argument shortens only the bounce, by a fixed amount in the unit of bounceDuration.
void RunManager::increaseGameSpeed(float value) {
    BallBounceController* ball = ballBounceController_.get();
    if (!ball) {
        Log::warning("RunManager: no ball to speed up");
        return;
    }
    if (BallTrack* track = ball->ballTrack.get())
        track->speedOfTrackChangeSmooth += track->speedOfTrackChangeSmooth * 0.05f;
    ball->bounceDuration -= value;
}

void RunManager::worldIsAtFarthestPoint(float farthestWorldPoint) {
    if (returnWorldToBeginning.hasHandlers()) returnWorldToBeginning.invoke(farthestWorldPoint);
}

void RunManager::ballDestroyed() {
    setAllowedToReadScore(false);
    Time::setTimeScale(normalTimescale_);
    gameStarted = false;
    changeMusicVolume(lossMusicVolume);
    show(nonPauseMenu, false);
    startRoutine(waitThenShowContinuationMenu());
}

Routine RunManager::waitThenShowContinuationMenu() {
    co_await waitForRealSeconds(continuationOfferDelay);
    openContinuationOffer();
}

void RunManager::openContinuationOffer() {
    if (ContinuationOffer* offer = continuationOffer.get()) {
        offer->activateAskForContinuationMenu();
        if (GameObject* window = offer->continuationMenu.get()) playOpeningSound(*window);
        return;
    }
    // Without an offer in the scene the run ends at once, so a loss never leaves the player stuck.
    Log::warning("RunManager: no continuation offer in this scene, the run ends");
    finishedCountdownContinuationOption();
}

void RunManager::finishedCountdownContinuationOption() {
    Time::setTimeScale(normalTimescale_);
    unlockAchievement();
    savedState().flush(); // the run's best, coins and game-over count reach the disk
    if (MusicManager* music = musicManager.get()) music->playGameEndSoundtrack(true);
    show(gameEndMenu, true);
    show(ball, false);
    if (GameObject* menu = gameEndMenu.get())
        if (Transform* first = menu->transform().getChild(0)) playOpeningSound(first->gameObject());
    if (GameEndCounter* summary = gameEndCounter.get())
        summary->showSmoothCountOfUnits(scoreCounter ? scoreCounter->countedScore : 0);
    startRoutine(checkForShowingRatingDialogBox());
}

void RunManager::unlockAchievement() {
    SavedState saved = savedState();
    const int n = counters::numberOfGameOver.add(counters::numberOfGameOver.read(saved.store()), 1);
    saved.setNumberOfGameOver(n);
    if (!Services::gamesService().isSignedIn() || n <= 0) return;
    reportAchievement(GamesServiceIds::achievementFirstTimer(), "the first game over");
    if (n >= 100) reportAchievement(GamesServiceIds::achievementCatchingOn(), "100 games over");
    if (n >= 500) reportAchievement(GamesServiceIds::achievementDieHard(), "500 games over");
}

void RunManager::reportAchievement(const std::string& id, std::string_view what) {
    if (id.empty()) {
        Log::warning("RunManager: no identifier set for the achievement of " + std::string(what));
        return;
    }
    Services::gamesService().reportProgress(id, 100.0, [](bool) {});
}

Routine RunManager::checkForShowingRatingDialogBox() {
    const int r = savedState().allowedToShowRating();
    co_await waitForRealSeconds(ratingCheckDelay);
    ScoreCounter* counter = scoreCounter.get();
    if (counter && counter->highScorePassed && r == ratingShowsAtCount) {
        savedState().setAllowedToShowRating(ratingDone);
        show(ratingDialogBox, true);
        if (GameObject* dialog = ratingDialogBox.get()) playOpeningSound(*dialog);
    } else if (r <= ratingShowsAtCount) {
        savedState().setAllowedToShowRating(r + 1);
    }
}

void RunManager::rateGame() {
    show(ratingDialogBox, false);
    Application::openUrl(Settings::active().get("store_page_url"));
}

void RunManager::cancelRating() {
    show(ratingDialogBox, false);
}

// The game-end menu's social button: the same network as the home menu's second button.
void RunManager::viewInstagramPageClicked() {
    Application::openUrl(Settings::active().get("social_page_2_url"));
}

void RunManager::endGameClicked() {
    gameStarted = false;
    show(ball, false);
    // A pause may have left the scale at 0, and anything that runs on game time would then stand
    // still during the transition.
    Time::setTimeScale(normalTimescale_);
    show(loadingScreenCanvas, true);
    activateTransition("toHome");
}

void RunManager::replayGameClicked() {
    Time::setTimeScale(normalTimescale_);
    show(loadingScreenCanvas, true);
    activateTransition("toReplay");
}

void RunManager::activateTransition(std::string_view destination) {
    // The curtain sweeps across, runs the advert schedule and loads the next scene itself. A
    // scene without one (a bare test scene) still loads straight away so leaving always works.
    if (RunTransition* curtain = runCurtain.get()) {
        curtain->activateTransition(destination);
        return;
    }
    const char* scene = destination == "toHome" ? homeMenuSceneName : gameSceneName;
    Engine& engine = Engine::current();
    if (!engine.hasScene(scene)) {
        Log::warning("RunManager: there is no scene " + std::string(scene) + " to go to yet");
        return;
    }
    engine.loadScene(scene);
}

// Nothing in this body sets gameStarted or score reading, both turned off by ballDestroyed;
// startGamePlayPhase turns them on again.
void RunManager::prepareGameForContinuation() {
    if (BoxSpawner* spawner = boxSpawner.get())
        if (spawner->disableAllObstacles.hasHandlers()) spawner->disableAllObstacles.invoke();
    if (BallBounceController* ball = ballBounceController_.get()) ball->prepareBallForGameContinuation();
    changeMusicVolume(1.f);
}

void RunManager::setAllowedToReadScore(bool allowed) {
    if (ScoreCounter* counter = scoreCounter.get()) counter->allowedToReadScore = allowed;
}

void RunManager::changeMusicVolume(float fraction) {
    if (MusicManager* music = musicManager.get()) music->changeVolume(fraction);
}

} // namespace game
