/*
 * Offers to continue the run and carries out the answer. Activate_AskForContinuationMenu opens the
 * offer and its countdown; it ends by the countdown, by PayToContinue or by play_Ads.
 * activatedContinuationMenu gates all three, so the first to act shuts out the others. Payment and
 * advert both go through the curtain, which calls showTheAd from the middle of its sweep and is
 * told the result; without a curtain the same steps run at once.
 */
#include "game/flow/GameContinuation_Manager.hpp"

#include "game/flow/LoadingGraphic_Property_GameSide.hpp"
#include "game/flow/gameManager_GameSide.hpp"
#include "game/progress/game_collectablesCounter.hpp"
#include "game/services/AdsPlayer.hpp"

namespace game {

void GameContinuation_Manager::awake() {
    if (Button* pay = PayToContinueButton.get())
        if (Transform* label = pay->transform().find(priceTextName))
            PriceText = label->gameObject().getComponent<Text>();
    if (!PriceText) Log::warning("GameContinuation_Manager: the pay button has no icoin_price_Text label");
}

void GameContinuation_Manager::start() {
    adsPlayer = Ref<AdsPlayer>(AdsPlayer::instance());
    // The run manager holds the curtain's canvas when the scene set it there rather than here.
    if (!loadingScreenCanvas)
        if (gameManager_GameSide* manager = gameMgr_gameside.get())
            loadingScreenCanvas = manager->loadingScreenCanvas;
    // The canvas has to be settled before the curtain is looked up among its children.
    if (GameObject* canvas = loadingScreenCanvas.get())
        loadingGraphic_Gameside = canvas->getComponentInChildren<LoadingGraphic_Property_GameSide>();
    // The curtain hands the advert's middle of the sweep back to this offer.
    if (LoadingGraphic_Property_GameSide* curtain = loadingGraphic_Gameside.get())
        if (!curtain->GameContinuationMGR)
            curtain->GameContinuationMGR = Ref<GameContinuation_Manager>(*this);
    if (GameObject* menu = Game_Continuation_Menu.get()) menu->setActive(false);
}

void GameContinuation_Manager::Activate_AskForContinuationMenu() {
    Button* pay = PayToContinueButton.get();
    Text* price = PriceText.get();
    // Undoes the look that an earlier unaffordable offer may have left on the label and button.
    if (price) price->color = iCoinsEnoughColour;
    if (pay) pay->interactable = true;
    if (price) price->text = AddComma(Price);
    const game_collectablesCounter* counter = GCC.get();
    // No counter counts as 0 coins. Holding exactly the price is enough: 200 coins against a price
    // of 200 leaves ICoins_Exhusted false.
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

void GameContinuation_Manager::Deactivate_AskForContinuationMenu() {
    activatedContinuationMenu = false;
    if (GameObject* menu = Game_Continuation_Menu.get()) menu->setActive(false);
}

void GameContinuation_Manager::update() {
    if (!activatedContinuationMenu) return;
    currCountVal -= Time::deltaTime();
    if (Text* text = countdown_Text_Graphic.get())
        text->text = std::to_string(static_cast<int>(currCountVal));
    // Ends at 1, not 0, and the text drops the fraction: a countdown from 6 reads 5 down to 1 and
    // closes after 5 seconds.
    if (currCountVal <= 1.f) {
        Deactivate_AskForContinuationMenu();
        if (gameManager_GameSide* manager = gameMgr_gameside.get())
            manager->FinishedCountdown_ContinuationOption();
    }
}

void GameContinuation_Manager::PayToContinue() {
    if (ICoins_Exhusted) return;
    // Only an open offer can be paid for: a second tap in the same frame must not pay twice.
    if (!activatedContinuationMenu) return;
    gameManager_GameSide* manager = gameMgr_gameside.get();
    if (manager) manager->setGameSpeedToNormal();
    Deactivate_AskForContinuationMenu();
    // Written before the curtain moves, so leaving the game during the sweep keeps the payment.
    if (game_collectablesCounter* counter = GCC.get()) counter->setTotalICoins(counter->iCoinCount - Price);
    // Doubled only after the old price was taken, so a price of 100 becomes 200 and then 400 with
    // each paid continue; one by advert leaves it alone.
    Price *= 2;
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(true);
    if (LoadingGraphic_Property_GameSide* curtain = loadingGraphic_Gameside.get()) {
        curtain->ActivateTransition("toContinue");
        return;
    }
    Log::warning("GameContinuation_Manager: no curtain, the run continues at once");
    continueWithoutCurtain();
}

void GameContinuation_Manager::play_Ads() {
    const AdsPlayer* ads = adsPlayer.get();
    // Tested before anything changes, so with no advert ready the offer and its countdown simply
    // go on.
    if (!ads || !ads->rewardAdIsReady()) return;
    if (!activatedContinuationMenu) return;
    // Stops the countdown but leaves the menu active under the curtain; it is closed once the
    // advert has finished, or opened afresh if it failed.
    activatedContinuationMenu = false;
    if (gameManager_GameSide* manager = gameMgr_gameside.get()) manager->setGameSpeedToNormal();
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(true);
    if (LoadingGraphic_Property_GameSide* curtain = loadingGraphic_Gameside.get()) {
        curtain->ActivateTransition("toWatchAdToContinue");
        return;
    }
    Log::warning("GameContinuation_Manager: no curtain, the advert plays over the offer");
    showTheAd();
}

void GameContinuation_Manager::showTheAd() {
    startRoutine(communicateWithAdsPlayer());
}

Routine GameContinuation_Manager::communicateWithAdsPlayer() {
    if (gameManager_GameSide* manager = gameMgr_gameside.get()) manager->setGameSpeedToFrozen(false);
    AdsPlayer* ads = adsPlayer.get();
    if (ads) ads->ShowAd(true);
    // Waits for a result other than Undefined; a vanished player also ends the wait and counts as
    // Failed.
    co_await waitUntil([this] {
        const AdsPlayer* wrapper = adsPlayer.get();
        return !wrapper || wrapper->adsResult != adsEndStatus::Undefined;
    });
    // Fetched again because the object may have gone while the routine was suspended.
    ads = adsPlayer.get();
    const adsEndStatus result = ads ? ads->adsResult : adsEndStatus::Failed;
    if (gameManager_GameSide* manager = gameMgr_gameside.get()) manager->setGameSpeedToNormal();
    if (result == adsEndStatus::Finished)
        PlayerHas_WatchedAnAd();
    else
        advertNotWatched();
}

// The static flag makes the curtain skip the compulsory advert when this run is left. This class
// never shows the watch button again, so the pay button moves to x 0 and keeps its height.
void GameContinuation_Manager::PlayerHas_WatchedAnAd() {
    LoadingGraphic_Property_GameSide::playerHasWatchedAnAd = true;
    Deactivate_AskForContinuationMenu();
    if (LoadingGraphic_Property_GameSide* curtain = loadingGraphic_Gameside.get())
        curtain->AdsFinishedPlaying();
    else
        continueWithoutCurtain();
    if (GameObject* watch = watchAdToContinueButton.get()) watch->setActive(false);
    if (Button* pay = PayToContinueButton.get())
        pay->transform().anchoredPosition = {0.f, pay->transform().anchoredPosition.y};
}

void GameContinuation_Manager::advertNotWatched() {
    // No continue is granted, and the run must not stay frozen under a curtain that waits: the
    // curtain finishes its sweep and the offer opens again with a fresh countdown.
    if (LoadingGraphic_Property_GameSide* curtain = loadingGraphic_Gameside.get()) {
        curtain->AdsFailedPlaying();
        return;
    }
    Activate_AskForContinuationMenu();
}

// Does in one go what the curtain spreads over its sweep: preparing the run first, then starting
// play.
void GameContinuation_Manager::continueWithoutCurtain() {
    if (gameManager_GameSide* manager = gameMgr_gameside.get()) {
        manager->PrepareGameForContinuation();
        manager->startGamePlay_phase();
    }
}

std::string GameContinuation_Manager::AddComma(int amount) {
    return game_collectablesCounter::AddComma(amount);
}

} // namespace game
