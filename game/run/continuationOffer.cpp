#include "game/run/continuationOffer.hpp"

#include "game/curtains/runCurtain.hpp"
#include "game/run/runManager.hpp"
#include "game/score/scoreCounter.hpp"
#include "game/services/advertPlayer.hpp"

namespace game {

void ContinuationOffer::awake() {
    if (Button* pay = PayToContinueButton.get())
        if (Transform* label = pay->transform().find(priceTextName))
            PriceText = label->gameObject().getComponent<Text>();
    if (!PriceText) Log::warning("ContinuationOffer: the pay button has no icoin_price_Text label");
}

void ContinuationOffer::start() {
    adsPlayer = Ref<AdvertPlayer>(AdvertPlayer::instance());
    // The run manager holds the curtain's canvas when the scene set it there rather than here.
    if (!loadingScreenCanvas)
        if (RunManager* manager = gameMgr_gameside.get()) loadingScreenCanvas = manager->loadingScreenCanvas;
    if (GameObject* canvas = loadingScreenCanvas.get())
        loadingGraphic_Gameside = canvas->getComponentInChildren<RunCurtain>();
    // The curtain hands the advert's middle of the sweep back to this offer.
    if (RunCurtain* curtain = loadingGraphic_Gameside.get())
        if (!curtain->GameContinuationMGR) curtain->GameContinuationMGR = Ref<ContinuationOffer>(*this);
    if (GameObject* menu = Game_Continuation_Menu.get()) menu->setActive(false);
}

void ContinuationOffer::Activate_AskForContinuationMenu() {
    Button* pay = PayToContinueButton.get();
    Text* price = PriceText.get();
    if (price) price->color = iCoinsEnoughColour;
    if (pay) pay->interactable = true;
    if (price) price->text = AddComma(Price);
    const ScoreCounter* counter = GCC.get();
    const int coins = counter ? counter->iCoinCount : 0;
    ICoins_Exhusted = coins < Price;
    if (ICoins_Exhusted) {
        if (pay) pay->interactable = false;
        if (price) price->color = iCoinsExhaustedColour;
    }
    if (GameObject* menu = Game_Continuation_Menu.get()) menu->setActive(true);
    activatedContinuationMenu = true;
    currCountVal = CountdownFromVal;
}

void ContinuationOffer::Deactivate_AskForContinuationMenu() {
    activatedContinuationMenu = false;
    if (GameObject* menu = Game_Continuation_Menu.get()) menu->setActive(false);
}

void ContinuationOffer::update() {
    if (!activatedContinuationMenu) return;
    currCountVal -= Time::deltaTime();
    if (Text* text = countdown_Text_Graphic.get())
        text->text = std::to_string(static_cast<int>(currCountVal));
    if (currCountVal <= 1.f) {
        Deactivate_AskForContinuationMenu();
        if (RunManager* manager = gameMgr_gameside.get()) manager->FinishedCountdown_ContinuationOption();
    }
}

void ContinuationOffer::PayToContinue() {
    if (ICoins_Exhusted) return;
    // Only an open offer can be paid for: a second tap in the same frame must not pay twice.
    if (!activatedContinuationMenu) return;
    RunManager* manager = gameMgr_gameside.get();
    if (manager) manager->setGameSpeedToNormal();
    Deactivate_AskForContinuationMenu();
    // Written before the curtain moves, so leaving the game during the sweep keeps the payment.
    if (ScoreCounter* counter = GCC.get()) counter->setTotalICoins(counter->iCoinCount - Price);
    Price *= 2;
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(true);
    if (RunCurtain* curtain = loadingGraphic_Gameside.get()) {
        curtain->ActivateTransition("toContinue");
        return;
    }
    Log::warning("ContinuationOffer: no curtain, the run continues at once");
    continueWithoutCurtain();
}

void ContinuationOffer::play_Ads() {
    const AdvertPlayer* ads = adsPlayer.get();
    if (!ads || !ads->rewardAdIsReady()) return;
    if (!activatedContinuationMenu) return;
    activatedContinuationMenu = false;
    if (RunManager* manager = gameMgr_gameside.get()) manager->setGameSpeedToNormal();
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(true);
    if (RunCurtain* curtain = loadingGraphic_Gameside.get()) {
        curtain->ActivateTransition("toWatchAdToContinue");
        return;
    }
    Log::warning("ContinuationOffer: no curtain, the advert plays over the offer");
    showTheAd();
}

void ContinuationOffer::showTheAd() {
    startRoutine(communicateWithAdsPlayer());
}

Routine ContinuationOffer::communicateWithAdsPlayer() {
    if (RunManager* manager = gameMgr_gameside.get()) manager->setGameSpeedToFrozen(false);
    AdvertPlayer* ads = adsPlayer.get();
    if (ads) ads->ShowAd(true);
    co_await waitUntil([this] {
        const AdvertPlayer* wrapper = adsPlayer.get();
        return !wrapper || wrapper->adsResult != AdvertOutcome::Undefined;
    });
    ads = adsPlayer.get();
    const AdvertOutcome result = ads ? ads->adsResult : AdvertOutcome::Failed;
    if (RunManager* manager = gameMgr_gameside.get()) manager->setGameSpeedToNormal();
    if (result == AdvertOutcome::Finished)
        PlayerHas_WatchedAnAd();
    else
        advertNotWatched();
}

void ContinuationOffer::PlayerHas_WatchedAnAd() {
    RunCurtain::playerHasWatchedAnAd = true;
    Deactivate_AskForContinuationMenu();
    if (RunCurtain* curtain = loadingGraphic_Gameside.get())
        curtain->AdsFinishedPlaying();
    else
        continueWithoutCurtain();
    if (GameObject* watch = watchAdToContinueButton.get()) watch->setActive(false);
    if (Button* pay = PayToContinueButton.get())
        pay->transform().anchoredPosition = {0.f, pay->transform().anchoredPosition.y};
}

void ContinuationOffer::advertNotWatched() {
    // No continue is granted, and the run must not stay frozen under a curtain that waits: the
    // curtain finishes its sweep and the offer opens again with a fresh countdown.
    if (RunCurtain* curtain = loadingGraphic_Gameside.get()) {
        curtain->AdsFailedPlaying();
        return;
    }
    Activate_AskForContinuationMenu();
}

void ContinuationOffer::continueWithoutCurtain() {
    if (RunManager* manager = gameMgr_gameside.get()) {
        manager->PrepareGameForContinuation();
        manager->startGamePlay_phase();
    }
}

std::string ContinuationOffer::AddComma(int amount) {
    return ScoreCounter::AddComma(amount);
}

} // namespace game
