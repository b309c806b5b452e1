#include "game/curtains/runCurtain.hpp"

#include "game/audio/musicManager.hpp"
#include "game/audio/windowSounds.hpp"
#include "game/curtains/compulsoryAdvert.hpp"
#include "game/curtains/curtainLook.hpp"
#include "game/run/continuationOffer.hpp"
#include "game/run/runManager.hpp"
#include "game/saves/savedCounter.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneNames.hpp"

namespace game {

int RunCurtain::getPlayCount() {
    return counters::playCount.read(savedState().store());
}

void RunCurtain::setPlayCount(int amount) {
    savedState().setPlayCount(amount);
}

void RunCurtain::awake() {
    // The scene gives the curtain its run and its advert; they learn their curtain from it.
    if (RunManager* manager = runManager.get())
        if (!manager->runCurtain) manager->runCurtain = Ref<RunTransition>(*this);
    if (CompulsoryAdvert* ads = compulsoryAdvert.get())
        if (!ads->curtain) ads->curtain = Ref<RunTransition>(*this);
}

void RunCurtain::start() {
    rectTransform_ = Ref<Transform>(transform());
    if (Transform* parent = transform().parent()) parentCanvas_ = Ref<GameObject>(parent->gameObject());
    activateLoadingTransition = true;
    // A new run scene is a new run: the advert watched to continue the last one is spent.
    playerHasWatchedAnAd = false;
    for (int i = 0; i < 2; ++i)
        if (Transform* child = transform().getChild(i))
            loadingIcons_[i] = Ref<GameObject>(child->gameObject());
    // The run manager knows the scene's offer when the scene did not give it to the curtain.
    if (!continuationOffer)
        if (RunManager* manager = runManager.get()) continuationOffer = manager->continuationOffer;
}

glm::vec3 RunCurtain::position() const {
    return glm::vec3(transform().anchoredPosition, 0.f);
}

void RunCurtain::setPosition(glm::vec3 position) {
    transform().anchoredPosition = glm::vec2(position);
}

bool RunCurtain::moveTowardsFinal() {
    setPosition(moveTowards(position(), finalPosition, transitionSpeed * Time::deltaTime()));
    return approximately(position(), finalPosition);
}

void RunCurtain::update() {
    if (!activateLoadingTransition) return;
    switch (isToGamePlay) {
    case continueAfterPayment: {
        const bool arrived = moveTowardsFinal();
        if (position().x < 0.f && !checkedForContinuation_) {
            checkedForContinuation_ = true;
            if (RunManager* manager = runManager.get()) manager->prepareGameForContinuation();
        }
        if (arrived) arriveContinued();
        break;
    }
    case continueAfterAd: {
        // The curtain holds over the screen while the continuation advert plays.
        if (playingContinuationAd_) return;
        const bool arrived = moveTowardsFinal();
        if (position().x <= 0.f && !checkedCenterPoint_) {
            playingContinuationAd_ = true;
            checkedCenterPoint_ = true;
            askOfferToShowAd();
            if (playingContinuationAd_) return;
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

void RunCurtain::activateTransition(std::string_view gameState) {
    // The caller shows the canvas; showing it here too keeps a forgotten call from leaving a
    // curtain that never moves.
    if (GameObject* canvas = parentCanvas_.get()) canvas->setActive(true);
    // Leaving the run, the curtain wears the world the next scene opens in (the run chose the next
    // run's world when it began), so it does not change colour when that scene takes over.
    if (gameState == "toHome" || gameState == "toReplay")
        if (auto* look = getComponent<CurtainLook>()) look->wearCurrentWorld();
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
        setPosition(initialPosition);
        finalPosition = glm::vec3(0.f);
    } else if (gameState == "toContinue") {
        isToGamePlay = continueAfterPayment;
        setPosition(initialPosition);
    } else if (gameState == "toWatchAdToContinue") {
        fadeOutMusic();
        isToGamePlay = continueAfterAd;
        setPosition(initialPosition);
    }
    playOpeningSound();
    activateLoadingTransition = true;
}

void RunCurtain::useOfferUnlessSet(ContinuationOffer& offer) {
    if (!continuationOffer) continuationOffer = Ref<ContinuationOffer>(offer);
}

void RunCurtain::adsFinishedPlaying() {
    playingContinuationAd_ = false;
    reopenOfferOnArrival_ = false;
    if (RunManager* manager = runManager.get()) manager->prepareGameForContinuation();
}

void RunCurtain::adsFailedPlaying() {
    playingContinuationAd_ = false;
    reopenOfferOnArrival_ = true;
}

void RunCurtain::arriveContinued() {
    activateLoadingTransition = false;
    checkedForContinuation_ = false;
    checkedCenterPoint_ = false;
    hideCanvas();
    if (reopenOfferOnArrival_) {
        reopenOfferOnArrival_ = false;
        reopenOffer();
        return;
    }
    if (RunManager* manager = runManager.get()) manager->startGamePlayPhase();
}

void RunCurtain::arriveLeavingRun() {
    activateLoadingTransition = false;
    showLoadingIcons();
    const bool home = isToGamePlay == toHome;
    const int count = getPlayCount();
    if (count % 3 != 0) {
        setPlayCount(counters::playCount.add(count, 1));
    } else {
        setPlayCount(1);
        CompulsoryAdvert* ads = compulsoryAdvert.get();
        if (!playerHasWatchedAnAd && ads) {
            // The advert manager loads the destination once the advert is over.
            ads->showCompulsoryAd(home ? "forHome" : "forGame");
            return;
        }
    }
    if (home)
        adsClosedProceedToHome();
    else
        adsClosedProceedToGame();
}

void RunCurtain::adsClosedProceedToHome() {
    Engine::current().loadScene(homeMenuSceneName);
}

void RunCurtain::adsClosedProceedToGame() {
    Engine::current().loadScene(gameSceneName);
}

void RunCurtain::showLoadingIcons() {
    for (const Ref<GameObject>& icon : loadingIcons_)
        if (GameObject* o = icon.get()) o->setActive(true);
}

void RunCurtain::hideCanvas() {
    if (GameObject* canvas = parentCanvas_.get()) canvas->setActive(false);
}

void RunCurtain::fadeOutMusic() {
    if (MusicManager* music = musicManager.get()) music->fadeOutMusic();
}

void RunCurtain::playOpeningSound() {
    if (auto* sounds = getComponent<WindowSounds>()) sounds->playSoundEffectOnOpen();
}

void RunCurtain::askOfferToShowAd() {
    if (ContinuationOffer* offer = continuationOffer.get()) {
        offer->showTheAd();
        return;
    }
    // Without an offer no advert will ever be shown, so the sweep must not wait for one.
    Log::warning("RunCurtain: no continuation offer to show the advert");
    adsFailedPlaying();
}

void RunCurtain::reopenOffer() {
    if (ContinuationOffer* offer = continuationOffer.get()) {
        // As when the offer first opened after the loss: its sound, and the music back at the
        // loss level after the curtain's fade.
        if (MusicManager* music = musicManager.get()) music->fadeToShare(RunManager::lossMusicVolume);
        offer->activateAskForContinuationMenu();
        if (GameObject* window = offer->continuationMenu.get())
            if (auto* sounds = window->getComponent<WindowSounds>()) sounds->playSoundEffectOnOpen();
        return;
    }
    // Without an offer the run ends, so the player is never left on a frozen screen.
    if (RunManager* manager = runManager.get()) manager->finishedCountdownContinuationOption();
}

} // namespace game
