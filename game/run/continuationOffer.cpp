#include "game/run/continuationOffer.hpp"

#include "game/run/runControl.hpp"
#include "game/run/runTransition.hpp"
#include "game/score/numberForms.hpp"
#include "game/score/scoreCounter.hpp"
#include "game/services/advertPlayer.hpp"

#include <cmath>

namespace game {

void ContinuationOffer::awake() {
    if (Button* pay = payToContinueButton.get())
        if (Transform* label = pay->transform().find(priceTextName))
            priceText = label->gameObject().getComponent<Text>();
    if (!priceText) Log::warning("ContinuationOffer: the pay button has no icoin_price_Text label");
}

void ContinuationOffer::start() {
    advertPlayer = Ref<AdvertPlayer>(AdvertPlayer::instance());
    // The run manager holds the curtain's canvas when the scene set it there rather than here.
    if (!loadingScreenCanvas)
        if (RunControl* manager = runManager.get())
            loadingScreenCanvas = Ref<GameObject>(manager->loadingScreen());
    if (GameObject* canvas = loadingScreenCanvas.get())
        runCurtain = canvas->getComponentInChildren<RunTransition>();
    // The curtain hands the advert's middle of the sweep back to this offer.
    if (RunTransition* curtain = runCurtain.get()) curtain->useOfferUnlessSet(*this);
    if (GameObject* menu = continuationMenu.get()) menu->setActive(false);
}

void ContinuationOffer::activateAskForContinuationMenu() {
    Button* pay = payToContinueButton.get();
    Text* label = priceText.get();
    if (label) label->color = iCoinsEnoughColour;
    if (pay) pay->interactable = true;
    if (label) label->text = thousandsForm(price);
    const ScoreCounter* counter = scoreCounter.get();
    const int coins = counter ? counter->iCoinCount : 0;
    iCoinsExhausted = coins < price;
    if (iCoinsExhausted) {
        if (pay) pay->interactable = false;
        if (label) label->color = iCoinsExhaustedColour;
    }
    // Neither choice can be taken (too few iCoins, and the run's one advert already watched): a
    // countdown would only hold the player, so the run ends as if it had run out. An advert that
    // is not ready yet may be by the end of the countdown, so that offer stays.
    const GameObject* watch = watchAdToContinueButton.get();
    const bool advertLeft = watch && watch->activeSelf();
    if (iCoinsExhausted && !advertLeft) {
        Log::info("ContinuationOffer: nothing to continue with, the run ends");
        activatedContinuationMenu = false;
        if (RunControl* manager = runManager.get()) manager->finishedCountdownContinuationOption();
        return;
    }
    if (GameObject* menu = continuationMenu.get()) menu->setActive(true);
    activatedContinuationMenu = true;
    currentCountValue = countdownFrom;
}

void ContinuationOffer::deactivateAskForContinuationMenu() {
    activatedContinuationMenu = false;
    if (GameObject* menu = continuationMenu.get()) menu->setActive(false);
}

void ContinuationOffer::update() {
    if (!activatedContinuationMenu) return;
    currentCountValue -= Time::countdownStep(Time::deltaTime());
    // The run ends when the count reaches 1: the seconds left until then, rounded up, so a
    // count held at its start (by the browser tests) reads as the first second the player sees.
    if (Text* text = countdownTextGraphic.get())
        text->text = std::to_string(static_cast<int>(std::ceil(currentCountValue - 1.f)));
    if (currentCountValue <= 1.f) {
        deactivateAskForContinuationMenu();
        if (RunControl* manager = runManager.get()) manager->finishedCountdownContinuationOption();
    }
}

void ContinuationOffer::payToContinue() {
    if (iCoinsExhausted) return;
    // Only an open offer can be paid for: a second tap in the same frame must not pay twice.
    if (!activatedContinuationMenu) return;
    RunControl* manager = runManager.get();
    if (manager) manager->setGameSpeedToNormal();
    deactivateAskForContinuationMenu();
    // Written before the curtain moves, so leaving the game during the sweep keeps the payment.
    if (ScoreCounter* counter = scoreCounter.get()) counter->setTotalICoins(counter->iCoinCount - price);
    price *= 2;
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(true);
    if (RunTransition* curtain = runCurtain.get()) {
        curtain->activateTransition("toContinue");
        return;
    }
    Log::warning("ContinuationOffer: no curtain, the run continues at once");
    continueWithoutCurtain();
}

void ContinuationOffer::playAds() {
    const AdvertPlayer* ads = advertPlayer.get();
    if (!ads || !ads->rewardedIsReady()) return;
    if (!activatedContinuationMenu) return;
    activatedContinuationMenu = false;
    if (RunControl* manager = runManager.get()) manager->setGameSpeedToNormal();
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(true);
    if (RunTransition* curtain = runCurtain.get()) {
        curtain->activateTransition("toWatchAdToContinue");
        return;
    }
    Log::warning("ContinuationOffer: no curtain, the advert plays over the offer");
    showTheAd();
}

void ContinuationOffer::showTheAd() {
    startRoutine(communicateWithAdvertPlayer());
}

Routine ContinuationOffer::communicateWithAdvertPlayer() {
    if (RunControl* manager = runManager.get()) manager->setGameSpeedToFrozen(false);
    AdvertPlayer* ads = advertPlayer.get();
    if (ads) ads->showAd(true);
    co_await waitUntil([this] {
        const AdvertPlayer* wrapper = advertPlayer.get();
        return !wrapper || wrapper->adsResult != AdvertOutcome::undefined;
    });
    ads = advertPlayer.get();
    const AdvertOutcome result = ads ? ads->adsResult : AdvertOutcome::failed;
    if (RunControl* manager = runManager.get()) manager->setGameSpeedToNormal();
    if (result == AdvertOutcome::finished)
        playerHasWatchedAnAdvert();
    else
        advertNotWatched();
}

void ContinuationOffer::playerHasWatchedAnAdvert() {
    RunTransition::playerHasWatchedAnAd = true;
    deactivateAskForContinuationMenu();
    if (RunTransition* curtain = runCurtain.get())
        curtain->adsFinishedPlaying();
    else
        continueWithoutCurtain();
    if (GameObject* watch = watchAdToContinueButton.get()) watch->setActive(false);
    if (Button* pay = payToContinueButton.get())
        pay->transform().anchoredPosition = {0.f, pay->transform().anchoredPosition.y};
}

void ContinuationOffer::advertNotWatched() {
    // No continue is granted, and the run must not stay frozen under a curtain that waits: the
    // curtain finishes its sweep and the offer opens again with a fresh countdown.
    if (RunTransition* curtain = runCurtain.get()) {
        curtain->adsFailedPlaying();
        return;
    }
    activateAskForContinuationMenu();
}

void ContinuationOffer::continueWithoutCurtain() {
    if (RunControl* manager = runManager.get()) {
        manager->prepareGameForContinuation();
        manager->startGamePlayPhase();
    }
}

} // namespace game
