/*
 * Decides which advert to play, freezes the game while it runs, and then loads the home or game
 * scene. showCompulsoryAd records the destination, playCompulsoryAd picks the placement, and the
 * routine waits for a result before doActionOnSuccess leaves the scene. When no advert is ready
 * the player goes straight on. The play counter lives in the Store, so the rotation carries over
 * from one scene to the next.
 */
#include "game/flow/compulsoryAdsManager.hpp"

#include "game/flow/LoadingGraphic_Property_GameSide.hpp"
#include "game/flow/gameManager_GameSide.hpp"
#include "game/flow/savedState.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/services/AdsPlayer.hpp"

namespace game {

void compulsoryAdsManager::start() {
    adsPlayer = Ref<AdsPlayer>(AdsPlayer::instance());
    destinationScene.clear();
    instastitialAdsPlayedCount = Store::active().getInt(keys::InstatitialAdsPlayedCount);
}

AdsPlayer* compulsoryAdsManager::findAdsPlayer() {
    // The wrapper may have been created after this scene started (a test scene, say).
    if (!adsPlayer) adsPlayer = Ref<AdsPlayer>(AdsPlayer::instance());
    return adsPlayer.get();
}

void compulsoryAdsManager::showCompulsoryAd(std::string_view destination) {
    destinationScene = std::string(destination);
    playCompulsoryAd();
}

// With the counter at 2 and a rewarded advert ready, -1 is saved and the routine's increment
// brings it to 0. Two interstitials then take it to 1 and 2, and the rewarded placement is due
// again.
void compulsoryAdsManager::playCompulsoryAd() {
    AdsPlayer* ads = findAdsPlayer();
    if (ads && instastitialAdsPlayedCount == 2 && ads->rewardAdIsReady()) {
        // Written before the routine starts so an advert that ends at once still counts on from -1.
        instastitialAdsPlayedCount = -1;
        Store::active().setInt(keys::InstatitialAdsPlayedCount, instastitialAdsPlayedCount);
        startRoutine(communicateWithAdsPlayer(false));
    } else if (ads && ads->instatitialAdIsReady()) {
        startRoutine(communicateWithAdsPlayer(true));
    } else {
        Log::error("Error:: Could not show Compulsory Ad because it hasn't been loaded.");
        doActionOnSuccess();
    }
}

Routine compulsoryAdsManager::communicateWithAdsPlayer(bool isInstatitial) {
    // Passing false makes the later setGameSpeedToNormal unfreeze at once instead of starting the
    // resume countdown.
    if (gameManager_GameSide* manager = gameMgr_gameside.get())
        manager->setGameSpeedToFrozen(false);
    else
        Time::setTimeScale(0.f);
    if (AdsPlayer* ads = adsPlayer.get()) ads->ShowAd(!isInstatitial);
    // A wrapper gone mid-advert can report nothing more: go on as after a failed advert.
    while (adsPlayer && adsPlayer->adsResult == adsEndStatus::Undefined)
        co_await nextFrame();
    if (gameManager_GameSide* manager = gameMgr_gameside.get())
        manager->setGameSpeedToNormal();
    else
        Time::setTimeScale(1.f);
    ++instastitialAdsPlayedCount;
    Store::active().setInt(keys::InstatitialAdsPlayedCount, instastitialAdsPlayedCount);
    doActionOnSuccess();
}

// Runs after an advert and also when none could be shown. Everything other than "forHome", an
// empty destination included, leads to the game scene.
void compulsoryAdsManager::doActionOnSuccess() {
    LoadingGraphic_Property_GameSide* curtain = LoadingGraphic.get();
    if (destinationScene == "forHome") {
        if (curtain)
            curtain->AdsClosed_ProceedToHome();
        else
            Engine::current().loadScene(homeMenuSceneName);
    } else {
        if (curtain)
            curtain->AdsClosed_ProceedToGame();
        else
            Engine::current().loadScene(gameSceneName);
    }
}

} // namespace game
