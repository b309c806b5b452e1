/*
 * Drives the run scene's curtain as a small state machine keyed by isToGamePlay.
 * ActivateTransition picks the state and the sweep's end points, and update steps the curtain.
 * Leaving sweeps stop at the centre and load a scene; continue sweeps go on past it, doing their
 * work around the centre, and then start play again. For an advert the curtain halts there, asks
 * the offer to show it, and moves on after AdsFinishedPlaying or AdsFailedPlaying.
 */
#include "game/flow/LoadingGraphic_Property_GameSide.hpp"

#include "game/audio_lang/MusicManager.hpp"
#include "game/audio_lang/Window_Sfx_property.hpp"
#include "game/flow/GameContinuation_Manager.hpp"
#include "game/flow/compulsoryAdsManager.hpp"
#include "game/flow/gameManager_GameSide.hpp"
#include "game/flow/savedState.hpp"
#include "game/scenes/sceneRegistry.hpp"

namespace game {

int LoadingGraphic_Property_GameSide::getPlayCount() {
    return Store::active().getInt(keys::PlayCount);
}

void LoadingGraphic_Property_GameSide::setPlayCount(int amount) {
    Store::active().setInt(keys::PlayCount, amount);
}

void LoadingGraphic_Property_GameSide::start() {
    rectTransform = Ref<Transform>(transform());
    if (Transform* parent = transform().parent()) parentCanvas = Ref<GameObject>(parent->gameObject());
    activateLoadingTransition = true;
    // A new run scene is a new run: the advert watched to continue the last one is spent.
    playerHasWatchedAnAd = false;
    for (int i = 0; i < 2; ++i)
        if (Transform* child = transform().getChild(i))
            loadingIcons[i] = Ref<GameObject>(child->gameObject());
    // The run manager knows the scene's offer when the scene did not give it to the curtain.
    if (!GameContinuationMGR)
        if (gameManager_GameSide* manager = gameMgr_gameside.get())
            GameContinuationMGR = manager->gameContinuationManager;
}

glm::vec3 LoadingGraphic_Property_GameSide::position() const {
    return glm::vec3(transform().anchoredPosition, 0.f);
}

void LoadingGraphic_Property_GameSide::setPosition(glm::vec3 position) {
    transform().anchoredPosition = glm::vec2(position);
}

// Tests after the step, so a true result means the curtain already stands at its end in this
// frame.
bool LoadingGraphic_Property_GameSide::moveTowardsFinal() {
    setPosition(moveTowards(position(), finalPosition, transitionSpeed * Time::deltaTime()));
    return approximately(position(), finalPosition);
}

void LoadingGraphic_Property_GameSide::update() {
    if (!activateLoadingTransition) return;
    switch (isToGamePlay) {
    case continueAfterPayment: {
        const bool arrived = moveTowardsFinal();
        // The sweep runs towards negative x, so x below 0 means the centre is passed, and
        // finalPosition must lie beyond it. The flag keeps the run from being prepared again on
        // each later frame.
        if (position().x < 0.f && !checkedForContinuation) {
            checkedForContinuation = true;
            if (gameManager_GameSide* manager = gameMgr_gameside.get()) manager->PrepareGameForContinuation();
        }
        if (arrived) arriveContinued();
        break;
    }
    case continueAfterAd: {
        // The curtain holds over the screen while the continuation advert plays.
        if (playingContinuationAd) return;
        const bool arrived = moveTowardsFinal();
        if (position().x <= 0.f && !checkedCenterPoint) {
            // Raised before the offer is asked: with no offer, AdsFailedPlaying clears it inside
            // that call, and the second test then lets the sweep go on. If this step also reached
            // the end, nothing is lost, as the next step after the advert reports arrival again.
            playingContinuationAd = true;
            checkedCenterPoint = true;
            askOfferToShowAd();
            if (playingContinuationAd) return;
        }
        if (arrived) arriveContinued();
        break;
    }
    case toHome:
    case toReplay:
        if (moveTowardsFinal()) arriveLeavingRun();
        break;
    default:
        if (moveTowardsFinal()) {
            activateLoadingTransition = false;
            hideCanvas();
        }
        break;
    }
}

void LoadingGraphic_Property_GameSide::ActivateTransition(std::string_view gameState) {
    // The caller shows the canvas; showing it here too keeps a forgotten call from leaving a
    // curtain that never moves.
    if (GameObject* canvas = parentCanvas.get()) canvas->setActive(true);
    if (gameState == "toHome") {
        fadeOutMusic();
        isToGamePlay = toHome;
        // Back in from the side it left by.
        initialPosition = finalPosition;
        setPosition(initialPosition);
        finalPosition = glm::vec3(0.f);
    } else if (gameState == "toReplay") {
        fadeOutMusic();
        isToGamePlay = toReplay;
        // Comes in from initialPosition, where a trip home comes in from the far end; both stop at
        // the origin.
        setPosition(initialPosition);
        finalPosition = glm::vec3(0.f);
    } else if (gameState == "toContinue") {
        isToGamePlay = continueAfterPayment;
        // finalPosition stays as it was, so this sweep passes the centre instead of stopping
        // there.
        setPosition(initialPosition);
    } else if (gameState == "toWatchAdToContinue") {
        fadeOutMusic();
        isToGamePlay = continueAfterAd;
        setPosition(initialPosition);
    }
    playOpeningSound();
    activateLoadingTransition = true;
}

// Prepares the run while the curtain still stands over it; clearing playingContinuationAd lets
// update finish the sweep.
void LoadingGraphic_Property_GameSide::AdsFinishedPlaying() {
    playingContinuationAd = false;
    reopenOfferOnArrival_ = false;
    if (gameManager_GameSide* manager = gameMgr_gameside.get()) manager->PrepareGameForContinuation();
}

void LoadingGraphic_Property_GameSide::AdsFailedPlaying() {
    playingContinuationAd = false;
    // Makes arriveContinued open the offer again instead of starting play.
    reopenOfferOnArrival_ = true;
}

void LoadingGraphic_Property_GameSide::arriveContinued() {
    activateLoadingTransition = false;
    // Both once-only marks are reset so that a later continue in the same run does its work at the
    // centre again.
    checkedForContinuation = false;
    checkedCenterPoint = false;
    hideCanvas();
    if (reopenOfferOnArrival_) {
        reopenOfferOnArrival_ = false;
        reopenOffer();
        return;
    }
    if (gameManager_GameSide* manager = gameMgr_gameside.get()) manager->startGamePlay_phase();
}

void LoadingGraphic_Property_GameSide::arriveLeavingRun() {
    activateLoadingTransition = false;
    showLoadingIcons();
    const bool home = isToGamePlay == toHome;
    const int count = getPlayCount();
    // A stored count of 1 becomes 2, then 3; the next exit finds 3, goes back to 1 and is due an
    // advert, so one comes up on every third exit. The count restarts even if an advert already
    // watched or an absent manager means none is shown.
    if (count % 3 != 0) {
        setPlayCount(count + 1);
    } else {
        setPlayCount(1);
        compulsoryAdsManager* ads = compulsoryAdsMgr.get();
        if (!playerHasWatchedAnAd && ads) {
            // The advert manager loads the destination once the advert is over.
            ads->showCompulsoryAd(home ? "forHome" : "forGame");
            return;
        }
    }
    if (home)
        AdsClosed_ProceedToHome();
    else
        AdsClosed_ProceedToGame();
}

// Also the direct way out when no advert was shown.
void LoadingGraphic_Property_GameSide::AdsClosed_ProceedToHome() {
    Engine::current().loadScene(homeMenuSceneName);
}

void LoadingGraphic_Property_GameSide::AdsClosed_ProceedToGame() {
    Engine::current().loadScene(gameSceneName);
}

void LoadingGraphic_Property_GameSide::showLoadingIcons() {
    for (const Ref<GameObject>& icon : loadingIcons)
        if (GameObject* o = icon.get()) o->setActive(true);
}

// ActivateTransition shows the canvas again before the next sweep.
void LoadingGraphic_Property_GameSide::hideCanvas() {
    if (GameObject* canvas = parentCanvas.get()) canvas->setActive(false);
}

void LoadingGraphic_Property_GameSide::fadeOutMusic() {
    if (MusicManager* music = musicManager.get()) music->FadeOutMusic();
}

void LoadingGraphic_Property_GameSide::playOpeningSound() {
    if (auto* sounds = getComponent<Window_Sfx_property>()) sounds->PlaySoundEffect_OnOpen();
}

void LoadingGraphic_Property_GameSide::askOfferToShowAd() {
    if (GameContinuation_Manager* offer = GameContinuationMGR.get()) {
        offer->showTheAd();
        return;
    }
    // Without an offer no advert will ever be shown, so the sweep must not wait for one.
    Log::warning("LoadingGraphic_Property_GameSide: no continuation offer to show the advert");
    AdsFailedPlaying();
}

// Called after the canvas is hidden, so the curtain does not cover the offer when it opens with a
// new countdown.
void LoadingGraphic_Property_GameSide::reopenOffer() {
    if (GameContinuation_Manager* offer = GameContinuationMGR.get()) {
        offer->Activate_AskForContinuationMenu();
        return;
    }
    // Without an offer the run ends, so the player is never left on a frozen screen.
    if (gameManager_GameSide* manager = gameMgr_gameside.get())
        manager->FinishedCountdown_ContinuationOption();
}

} // namespace game
