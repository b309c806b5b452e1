#include "game/run/runManager.hpp"

#include "game/audio/musicManager.hpp"
#include "game/audio/windowSounds.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/ball/ballTrack.hpp"
#include "game/curtains/runCurtain.hpp"
#include "game/run/continuationOffer.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/score/gameEndCounter.hpp"
#include "game/score/scoreCounter.hpp"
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
constexpr int ratingShowsAtCount = 2;
constexpr int ratingDone = 3;

} // namespace

void RunManager::show(const Ref<GameObject>& object, bool visible) {
    if (GameObject* o = object.get()) o->setActive(visible);
}

void RunManager::playOpeningSound(GameObject& window) {
    if (auto* sounds = window.getComponent<WindowSounds>()) sounds->PlaySoundEffect_OnOpen();
}

void RunManager::awake() {
    Time::setTimeScale(NormalTimescale);
    currentWorldType_ = Store::active().getInt(keys::Current_Worldtype);
    show(loadingScreenCanvas, true);
}

void RunManager::start() {
    gameStarted = false;
    gameIsPaused = false;
    // The scene hands over its curtain (loadingGraphic_Gameside) and the canvas it covers.
    if (!GCC) GCC = getComponent<ScoreCounter>();
    if (GameObject* ball = Ball.get()) ballBounceController = ball->getComponent<BallBounceController>();
    if (!ballBounceController) Log::error("RunManager: the ball has no ballBounceController");
    show(GameEndMenu, false);
    show(PauseMenu, false);
    show(NonPauseMenu, true);
    if (Text* text = unfreezingCountdownText.get()) text->gameObject().setActive(false);
    startGamePlay_phase();
}

void RunManager::startGamePlay_phase() {
    gameStarted = true;
    setAllowedToReadScore(true);
    show(Ball, true);
    show(NonPauseMenu, true);
    Time::setTimeScale(NormalTimescale);
}

void RunManager::Pause_Clicked() {
    // A pause during the resume countdown wins: the countdown stops and the next resume runs a
    // fresh one, so the game never starts moving under the pause menu.
    if (countdownRoutine_) {
        stopRoutine(countdownRoutine_);
        countdownRoutine_ = {};
        if (Text* text = unfreezingCountdownText.get()) text->gameObject().setActive(false);
    }
    doResumeCountDown = true;
    Time::setTimeScale(frozenTimescale);
    gameIsPaused = true;
    setAllowedToReadScore(false);
    changeMusicVolume(0.4f);
    show(NonPauseMenu, false);
    show(PauseMenu, true);
}

void RunManager::onApplicationPause(bool isPaused) {
    if (isPaused && gameStarted) Pause_Clicked();
}

void RunManager::ResumeGame_Clicked() {
    setAllowedToReadScore(true);
    show(PauseMenu, false);
    show(NonPauseMenu, true);
    setGameSpeedToNormal();
    changeMusicVolume(1.f);
}

void RunManager::setGameSpeedToFrozen(bool doCountDownOnUnfreeze) {
    doResumeCountDown = doCountDownOnUnfreeze;
    Time::setTimeScale(frozenTimescale);
}

void RunManager::setGameSpeedToNormal() {
    if (doResumeCountDown) {
        doResumeCountDown = false;
        countdownRoutine_ = startRoutine(countDownThenUnfreeze());
        return;
    }
    Time::setTimeScale(NormalTimescale);
    gameIsPaused = false;
}

Routine RunManager::countDownThenUnfreeze() {
    Text* text = unfreezingCountdownText.get();
    c = countdownStart;
    if (text) {
        text->gameObject().setActive(true);
        text->text = formatGeneral(c);
    }
    // Real time: the game itself stands still until the count is over.
    while (c > 1.0f) {
        c -= Time::unscaledDeltaTime();
        if ((text = unfreezingCountdownText.get())) text->text = std::to_string(static_cast<int>(c));
        co_await nextFrame();
    }
    if ((text = unfreezingCountdownText.get())) text->gameObject().setActive(false);
    countdownRoutine_ = {};
    Time::setTimeScale(NormalTimescale);
    gameIsPaused = false;
}

void RunManager::increaseGameSpeed(float value) {
    BallBounceController* ball = ballBounceController.get();
    if (!ball) {
        Log::warning("RunManager: no ball to speed up");
        return;
    }
    if (BallTrack* track = ball->movementTrackManager.get())
        track->speedOfTrackChangeSmooth += track->speedOfTrackChangeSmooth * 0.05f;
    ball->bounceDuration -= value;
}

void RunManager::worldIsAtFarthestPoint(float farthestWorldPoint) {
    if (returnWorldToBegining.hasHandlers()) returnWorldToBegining.invoke(farthestWorldPoint);
}

void RunManager::ballDestroyed() {
    setAllowedToReadScore(false);
    Time::setTimeScale(NormalTimescale);
    gameStarted = false;
    changeMusicVolume(0.14f);
    show(NonPauseMenu, false);
    startRoutine(waitThenShowContinuationMenu());
}

Routine RunManager::waitThenShowContinuationMenu() {
    co_await waitForRealSeconds(continuationOfferDelay);
    openContinuationOffer();
}

void RunManager::openContinuationOffer() {
    if (ContinuationOffer* offer = gameContinuationManager.get()) {
        offer->Activate_AskForContinuationMenu();
        if (GameObject* window = offer->Game_Continuation_Menu.get()) playOpeningSound(*window);
        return;
    }
    // Without an offer in the scene the run ends at once, so a loss never leaves the player stuck.
    Log::warning("RunManager: no continuation offer in this scene, the run ends");
    FinishedCountdown_ContinuationOption();
}

void RunManager::FinishedCountdown_ContinuationOption() {
    Time::setTimeScale(NormalTimescale);
    UpdateGooglePlay_achievement();
    if (MusicManager* music = musicManager.get()) music->PlayGameEnd_Soundtrack(true);
    show(GameEndMenu, true);
    show(Ball, false);
    if (GameObject* menu = GameEndMenu.get())
        if (Transform* first = menu->transform().getChild(0)) playOpeningSound(first->gameObject());
    if (GameEndCounter* summary = GCUC.get()) summary->showSmoothCountOfUnits(GCC ? GCC->countedScore : 0);
    startRoutine(checkForShowingRating_dialogBox());
}

void RunManager::UpdateGooglePlay_achievement() {
    Store& store = Store::active();
    const int n = store.getInt(keys::numberOfGameOver) + 1;
    store.setInt(keys::numberOfGameOver, n);
    if (!Services::gamesService().isSignedIn() || n <= 0) return;
    reportAchievement("achievement_first_timer");
    if (n >= 100) reportAchievement("achievement_catching_on");
    if (n >= 500) reportAchievement("achievement_die_hard");
}

void RunManager::reportAchievement(std::string_view settingKey) {
    const std::string id = Settings::active().get(settingKey);
    if (id.empty()) {
        Log::warning("RunManager: no identifier set for " + std::string(settingKey));
        return;
    }
    Services::gamesService().reportProgress(id, 100.0, [](bool) {});
}

Routine RunManager::checkForShowingRating_dialogBox() {
    const int r = Store::active().getInt(keys::AllowedToShowRating);
    co_await waitForRealSeconds(ratingCheckDelay);
    ScoreCounter* counter = GCC.get();
    if (counter && counter->highScorePassed && r == ratingShowsAtCount) {
        Store::active().setInt(keys::AllowedToShowRating, ratingDone);
        show(RatingDialogBox, true);
        if (GameObject* dialog = RatingDialogBox.get()) playOpeningSound(*dialog);
    } else if (r <= ratingShowsAtCount) {
        Store::active().setInt(keys::AllowedToShowRating, r + 1);
    }
}

void RunManager::RateGame() {
    show(RatingDialogBox, false);
    Application::openUrl(Settings::active().get("store_page_url"));
}

void RunManager::CancelRating() {
    show(RatingDialogBox, false);
}

void RunManager::viewInstagramPageClicked() {
    Application::openUrl(Settings::active().get("social_page_1_url"));
}

void RunManager::EndGame_Clicked() {
    gameStarted = false;
    show(Ball, false);
    Time::setTimeScale(NormalTimescale);
    show(loadingScreenCanvas, true);
    activateTransition("toHome");
}

void RunManager::ReplayGame_Clicked() {
    Time::setTimeScale(NormalTimescale);
    show(loadingScreenCanvas, true);
    activateTransition("toReplay");
}

void RunManager::activateTransition(std::string_view destination) {
    // The curtain sweeps across, runs the advert schedule and loads the next scene itself. A
    // scene without one (a bare test scene) still loads straight away so leaving always works.
    if (RunCurtain* curtain = loadingGraphic_Gameside.get()) {
        curtain->ActivateTransition(destination);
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

void RunManager::PrepareGameForContinuation() {
    if (BoxSpawner* spawner = boxSpawner.get())
        if (spawner->disableAllObstacles.hasHandlers()) spawner->disableAllObstacles.invoke();
    if (BallBounceController* ball = ballBounceController.get()) ball->prepareBallForGameContinuation();
    changeMusicVolume(1.f);
}

void RunManager::setAllowedToReadScore(bool allowed) {
    if (ScoreCounter* counter = GCC.get()) counter->allowedToReadScore = allowed;
}

void RunManager::changeMusicVolume(float fraction) {
    if (MusicManager* music = musicManager.get()) music->ChangeVolume(fraction);
}

} // namespace game
