/*
 * Controls a run from scene start until the player leaves for the home menu or a replay. start
 * prepares the menus and begins play, a pause freezes time until a countdown ends, and
 * ballDestroyed leads after a short wait to the continuation offer.
 * FinishedCountdown_ContinuationOption then closes the run with the end menu, unit summary,
 * achievements and rating check. The time scale, gameIsPaused, gameStarted and the counter's
 * allowedToReadScore together describe the state of play, so a change to one step usually concerns
 * the others. Leaving goes through the curtain when the scene has one.
 */
#include "game/flow/gameManager_GameSide.hpp"

#include "game/audio_lang/MusicManager.hpp"
#include "game/audio_lang/Window_Sfx_property.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/ball/ballTrackManager.hpp"
#include "game/flow/GameContinuation_Manager.hpp"
#include "game/flow/LoadingGraphic_Property_GameSide.hpp"
#include "game/flow/savedState.hpp"
#include "game/progress/Gameend_collectedUnitsCounter.hpp"
#include "game/progress/game_collectablesCounter.hpp"
#include "game/scenes/sceneRegistry.hpp"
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

void gameManager_GameSide::show(const Ref<GameObject>& object, bool visible) {
    if (GameObject* o = object.get()) o->setActive(visible);
}

void gameManager_GameSide::playOpeningSound(GameObject& window) {
    if (auto* sounds = window.getComponent<Window_Sfx_property>()) sounds->PlaySoundEffect_OnOpen();
}

void gameManager_GameSide::awake() {
    // The time scale outlives a scene, so a freeze left by the previous one is undone before
    // anything here depends on time.
    Time::setTimeScale(NormalTimescale);
    currentWorldType_ = Store::active().getInt(keys::Current_Worldtype);
    show(loadingScreenCanvas, true);
}

void gameManager_GameSide::start() {
    gameStarted = false;
    gameIsPaused = false;
    // The scene hands over its curtain (loadingGraphic_Gameside) and the canvas it covers.
    if (!GCC) GCC = getComponent<game_collectablesCounter>();
    if (GameObject* ball = Ball.get()) BallBounceController = ball->getComponent<ballBounceController>();
    if (!BallBounceController) Log::error("gameManager_GameSide: the ball has no ballBounceController");
    show(GameEndMenu, false);
    show(PauseMenu, false);
    show(NonPauseMenu, true);
    if (Text* text = unfreezingCountdownText.get()) text->gameObject().setActive(false);
    // Comes last because it switches on score reading through GCC, which must have been looked up
    // by then.
    startGamePlay_phase();
}

void gameManager_GameSide::startGamePlay_phase() {
    gameStarted = true;
    setAllowedToReadScore(true);
    show(Ball, true);
    show(NonPauseMenu, true);
    Time::setTimeScale(NormalTimescale);
}

void gameManager_GameSide::Pause_Clicked() {
    // A pause during the resume countdown wins: the countdown stops and the next resume runs a
    // fresh one, so the game never starts moving under the pause menu.
    if (countdownRoutine_) {
        stopRoutine(countdownRoutine_);
        countdownRoutine_ = {};
        if (Text* text = unfreezingCountdownText.get()) text->gameObject().setActive(false);
    }
    // Set on every pause, because an advert's freeze may have cleared it and the countdown itself
    // uses it up.
    doResumeCountDown = true;
    Time::setTimeScale(frozenTimescale);
    gameIsPaused = true;
    setAllowedToReadScore(false);
    changeMusicVolume(0.4f);
    show(NonPauseMenu, false);
    show(PauseMenu, true);
}

// Without the gameStarted test, leaving the app after a loss would open the pause menu over the
// continuation offer or the end menu. Pausing an already paused run only sets the same state
// again.
void gameManager_GameSide::onApplicationPause(bool isPaused) {
    if (isPaused && gameStarted) Pause_Clicked();
}

// The menus change at once, but after a pause setGameSpeedToNormal only starts the countdown, so
// time stays frozen and gameIsPaused stays true until the count is over.
void gameManager_GameSide::ResumeGame_Clicked() {
    setAllowedToReadScore(true);
    show(PauseMenu, false);
    show(NonPauseMenu, true);
    setGameSpeedToNormal();
    changeMusicVolume(1.f);
}

// The argument is kept until the next setGameSpeedToNormal, which reads it to choose between a
// countdown and an immediate start.
void gameManager_GameSide::setGameSpeedToFrozen(bool doCountDownOnUnfreeze) {
    doResumeCountDown = doCountDownOnUnfreeze;
    Time::setTimeScale(frozenTimescale);
}

void gameManager_GameSide::setGameSpeedToNormal() {
    if (doResumeCountDown) {
        // Cleared as it is used, so one freeze gives at most one countdown. The handle is kept so
        // that Pause_Clicked can stop the routine halfway.
        doResumeCountDown = false;
        countdownRoutine_ = startRoutine(countDownThenUnfreeze());
        return;
    }
    Time::setTimeScale(NormalTimescale);
    gameIsPaused = false;
}

Routine gameManager_GameSide::countDownThenUnfreeze() {
    Text* text = unfreezingCountdownText.get();
    c = countdownStart;
    if (text) {
        text->gameObject().setActive(true);
        text->text = formatGeneral(c);
    }
    // Real time: the game itself stands still until the count is over.
    while (c > 1.0f) {
        // Unscaled time is needed here, since scaled time does not advance at time scale 0 and the
        // loop would never end. The cast drops the fraction: 3.6 down to 3.0 reads "3", then 2.99
        // reads "2".
        c -= Time::unscaledDeltaTime();
        // The text is fetched again on each pass because the label may be destroyed while the
        // routine is suspended.
        if ((text = unfreezingCountdownText.get())) text->text = std::to_string(static_cast<int>(c));
        co_await nextFrame();
    }
    if ((text = unfreezingCountdownText.get())) text->gameObject().setActive(false);
    // Forgets the finished routine, so a later pause does not take it for a running countdown.
    countdownRoutine_ = {};
    Time::setTimeScale(NormalTimescale);
    gameIsPaused = false;
}

// Speeds up two things: the track change grows by 5 % of its current value, so repeated calls
// compound (10, 10.5, 11.025), while the bounce duration shrinks by the fixed amount given.
void gameManager_GameSide::increaseGameSpeed(float value) {
    ballBounceController* ball = BallBounceController.get();
    if (!ball) {
        Log::warning("gameManager_GameSide: no ball to speed up");
        return;
    }
    if (ballTrackManager* track = ball->movementTrackManager.get())
        track->speedOfTrackChangeSmooth += track->speedOfTrackChangeSmooth * 0.05f;
    ball->bounceDuration -= value;
}

// Tells the listeners to shift back by the distance reached. returnToInitChecker, for one,
// subtracts it from its object's z, so the objects keep their spacing.
void gameManager_GameSide::worldIsAtFarthestPoint(float farthestWorldPoint) {
    if (returnWorldToBegining.hasHandlers()) returnWorldToBegining.invoke(farthestWorldPoint);
}

// Score reading stops first, so nothing more is counted after the loss. Clearing gameStarted also
// keeps an app pause from opening the pause menu from here on.
void gameManager_GameSide::ballDestroyed() {
    setAllowedToReadScore(false);
    Time::setTimeScale(NormalTimescale);
    gameStarted = false;
    changeMusicVolume(0.14f);
    show(NonPauseMenu, false);
    startRoutine(waitThenShowContinuationMenu());
}

Routine gameManager_GameSide::waitThenShowContinuationMenu() {
    // Waits in real seconds, so the delay stays the same whatever the time scale is.
    co_await waitForRealSeconds(continuationOfferDelay);
    openContinuationOffer();
}

void gameManager_GameSide::openContinuationOffer() {
    if (GameContinuation_Manager* offer = gameContinuationManager.get()) {
        offer->Activate_AskForContinuationMenu();
        if (GameObject* window = offer->Game_Continuation_Menu.get()) playOpeningSound(*window);
        return;
    }
    // Without an offer in the scene the run ends at once, so a loss never leaves the player stuck.
    Log::warning("gameManager_GameSide: no continuation offer in this scene, the run ends");
    FinishedCountdown_ContinuationOption();
}

// Ends the run for good. It is also called directly by openContinuationOffer when the scene has no
// offer, so it must not rely on an offer having been shown.
void gameManager_GameSide::FinishedCountdown_ContinuationOption() {
    Time::setTimeScale(NormalTimescale);
    UpdateGooglePlay_achievement();
    if (MusicManager* music = musicManager.get()) music->PlayGameEnd_Soundtrack(true);
    show(GameEndMenu, true);
    show(Ball, false);
    if (GameObject* menu = GameEndMenu.get())
        if (Transform* first = menu->transform().getChild(0)) playOpeningSound(first->gameObject());
    // A scene without a collectables counter shows a summary of 0 units.
    if (Gameend_collectedUnitsCounter* summary = GCUC.get())
        summary->showSmoothCountOfUnits(GCC ? GCC->countedScore : 0);
    startRoutine(checkForShowingRating_dialogBox());
}

// The count is saved before the sign-in test, so runs lost while signed out still count. Every
// threshold already reached is reported again at each game end: 120 game ends report the first two
// achievements, 500 report all three. A player who signs in late therefore catches up at the next
// loss.
void gameManager_GameSide::UpdateGooglePlay_achievement() {
    Store& store = Store::active();
    const int n = store.getInt(keys::numberOfGameOver) + 1;
    store.setInt(keys::numberOfGameOver, n);
    if (!Services::gamesService().isSignedIn() || n <= 0) return;
    reportAchievement("achievement_first_timer");
    if (n >= 100) reportAchievement("achievement_catching_on");
    if (n >= 500) reportAchievement("achievement_die_hard");
}

void gameManager_GameSide::reportAchievement(std::string_view settingKey) {
    const std::string id = Settings::active().get(settingKey);
    if (id.empty()) {
        Log::warning("gameManager_GameSide: no identifier set for " + std::string(settingKey));
        return;
    }
    // The result is ignored; a report that fails gets another chance at the next game end, when it
    // is sent again.
    Services::gamesService().reportProgress(id, 100.0, [](bool) {});
}

// The saved value counts game ends: 0 becomes 1, then 2. At 2 the dialog opens if the high score
// was passed in this run, and the value becomes 3 whether it opened or not. From 3 on neither
// branch applies, so the dialog is not offered again.
Routine gameManager_GameSide::checkForShowingRating_dialogBox() {
    const int r = Store::active().getInt(keys::AllowedToShowRating);
    co_await waitForRealSeconds(ratingCheckDelay);
    // Read only after the wait, because the counter may have gone or highScorePassed may have
    // changed in the meantime.
    game_collectablesCounter* counter = GCC.get();
    if (counter && counter->highScorePassed && r == ratingShowsAtCount) {
        Store::active().setInt(keys::AllowedToShowRating, ratingDone);
        show(RatingDialogBox, true);
        if (GameObject* dialog = RatingDialogBox.get()) playOpeningSound(*dialog);
    } else if (r <= ratingShowsAtCount) {
        Store::active().setInt(keys::AllowedToShowRating, r + 1);
    }
}

void gameManager_GameSide::RateGame() {
    show(RatingDialogBox, false);
    Application::openUrl(Settings::active().get("store_page_url"));
}

void gameManager_GameSide::CancelRating() {
    show(RatingDialogBox, false);
}

void gameManager_GameSide::viewInstagramPageClicked() {
    Application::openUrl(Settings::active().get("social_page_1_url"));
}

void gameManager_GameSide::EndGame_Clicked() {
    // Keeps an app pause from freezing time and opening the pause menu while the scene is being
    // left.
    gameStarted = false;
    show(Ball, false);
    Time::setTimeScale(NormalTimescale);
    show(loadingScreenCanvas, true);
    activateTransition("toHome");
}

void gameManager_GameSide::ReplayGame_Clicked() {
    // Undoes a freeze left by a pause, so the transition does not start in stopped time.
    Time::setTimeScale(NormalTimescale);
    show(loadingScreenCanvas, true);
    activateTransition("toReplay");
}

void gameManager_GameSide::activateTransition(std::string_view destination) {
    // The curtain sweeps across, runs the advert schedule and loads the next scene itself. A
    // scene without one (a bare test scene) still loads straight away so leaving always works.
    if (LoadingGraphic_Property_GameSide* curtain = loadingGraphic_Gameside.get()) {
        curtain->ActivateTransition(destination);
        return;
    }
    // Only "toHome" leads to the home menu; any other destination, "toReplay" included, loads the
    // game scene again.
    const char* scene = destination == "toHome" ? homeMenuSceneName : gameSceneName;
    Engine& engine = Engine::current();
    if (!engine.hasScene(scene)) {
        Log::warning("gameManager_GameSide: there is no scene " + std::string(scene) + " to go to yet");
        return;
    }
    engine.loadScene(scene);
}

// Readies the scene for playing on after a loss: the spawner's obstacle signal goes out before the
// ball is prepared, and the music returns from the 0.14 set by ballDestroyed to full volume.
void gameManager_GameSide::PrepareGameForContinuation() {
    if (boxSpawner* spawner = BoxSpawner.get())
        if (spawner->disableAllObstacles.hasHandlers()) spawner->disableAllObstacles.invoke();
    if (ballBounceController* ball = BallBounceController.get()) ball->prepareBallForGameContinuation();
    changeMusicVolume(1.f);
}

void gameManager_GameSide::setAllowedToReadScore(bool allowed) {
    if (game_collectablesCounter* counter = GCC.get()) counter->allowedToReadScore = allowed;
}

void gameManager_GameSide::changeMusicVolume(float fraction) {
    if (MusicManager* music = musicManager.get()) music->ChangeVolume(fraction);
}

} // namespace game
