#include "game/curtains/compulsoryAdvert.hpp"

#include "game/curtains/runCurtain.hpp"
#include "game/run/runManager.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/services/advertPlayer.hpp"

namespace game {

void CompulsoryAdvert::start() {
    adsPlayer = Ref<AdvertPlayer>(AdvertPlayer::instance());
    destinationScene.clear();
    instastitialAdsPlayedCount = Store::active().getInt(keys::interstitialAdvertsPlayed);
}

AdvertPlayer* CompulsoryAdvert::findAdsPlayer() {
    // The wrapper may have been created after this scene started (a test scene, say).
    if (!adsPlayer) adsPlayer = Ref<AdvertPlayer>(AdvertPlayer::instance());
    return adsPlayer.get();
}

void CompulsoryAdvert::showCompulsoryAd(std::string_view destination) {
    destinationScene = std::string(destination);
    playCompulsoryAd();
}

void CompulsoryAdvert::playCompulsoryAd() {
    AdvertPlayer* ads = findAdsPlayer();
    if (ads && instastitialAdsPlayedCount == 2 && ads->rewardAdIsReady()) {
        // Written before the routine starts so an advert that ends at once still counts on from -1.
        instastitialAdsPlayedCount = -1;
        Store::active().setInt(keys::interstitialAdvertsPlayed, instastitialAdsPlayedCount);
        startRoutine(communicateWithAdsPlayer(false));
    } else if (ads && ads->instatitialAdIsReady()) {
        startRoutine(communicateWithAdsPlayer(true));
    } else {
        Log::error("Error:: Could not show Compulsory Ad because it hasn't been loaded.");
        doActionOnSuccess();
    }
}

Routine CompulsoryAdvert::communicateWithAdsPlayer(bool isInstatitial) {
    if (RunManager* manager = runManager.get())
        manager->setGameSpeedToFrozen(false);
    else
        Time::setTimeScale(0.f);
    if (AdvertPlayer* ads = adsPlayer.get()) ads->showAd(!isInstatitial);
    // A wrapper gone mid-advert can report nothing more: go on as after a failed advert.
    while (adsPlayer && adsPlayer->adsResult == AdvertOutcome::undefined)
        co_await nextFrame();
    if (RunManager* manager = runManager.get())
        manager->setGameSpeedToNormal();
    else
        Time::setTimeScale(1.f);
    ++instastitialAdsPlayedCount;
    Store::active().setInt(keys::interstitialAdvertsPlayed, instastitialAdsPlayedCount);
    doActionOnSuccess();
}

void CompulsoryAdvert::doActionOnSuccess() {
    RunCurtain* runCurtain = curtain.get();
    if (destinationScene == "forHome") {
        if (runCurtain)
            runCurtain->adsClosedProceedToHome();
        else
            Engine::current().loadScene(homeMenuSceneName);
    } else {
        if (runCurtain)
            runCurtain->adsClosedProceedToGame();
        else
            Engine::current().loadScene(gameSceneName);
    }
}

} // namespace game
