/*
 * Picks a rewarded or an interstitial advert, plays it in a routine with the game's time stopped,
 * and then moves on to the requested scene. The destination is stored first, because the routine
 * reads it only once the advert is over. The counter loaded in start decides which kind of advert
 * is due, and is saved again after the advert. With no suitable advert ready, the scene change
 * happens at once.
 */
#include "game/curtains/compulsoryAdvert.hpp"

#include "game/run/runManager.hpp"
#include "game/run/runTransition.hpp"
#include "game/saves/savedCounter.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneNames.hpp"
#include "game/services/advertPlayer.hpp"

namespace game {

void CompulsoryAdvert::start() {
    advertPlayer = Ref<AdvertPlayer>(AdvertPlayer::instance());
    destinationScene.clear();
    interstitialAdvertsPlayed = counters::interstitialAdvertsPlayed.read(savedState().store());
}

AdvertPlayer* CompulsoryAdvert::findAdvertPlayer() {
    // The wrapper may have been created after this scene started (a test scene, say).
    if (!advertPlayer) advertPlayer = Ref<AdvertPlayer>(AdvertPlayer::instance());
    return advertPlayer.get();
}

void CompulsoryAdvert::showCompulsoryAd(std::string_view destination) {
    destinationScene = std::string(destination);
    playCompulsoryAd();
}

void CompulsoryAdvert::playCompulsoryAd() {
    AdvertPlayer* ads = findAdvertPlayer();
    // Counting from 0, two interstitials bring the counter to 2. If a rewarded advert is ready on
    // the next call, the counter becomes -1 and the 1 added afterwards makes it 0, which starts
    // the cycle again.
    if (ads && interstitialAdvertsPlayed == 2 && ads->rewardedIsReady()) {
        // Written before the routine starts so an advert that ends at once still counts on from -1.
        interstitialAdvertsPlayed = -1;
        savedState().setInterstitialAdvertsPlayed(interstitialAdvertsPlayed);
        startRoutine(communicateWithAdvertPlayer(false));
    } else if (ads && ads->interstitialIsReady()) {
        startRoutine(communicateWithAdvertPlayer(true));
    } else {
        Log::error("Error:: Could not show Compulsory Ad because it hasn't been loaded.");
        doActionOnSuccess();
    }
}

Routine CompulsoryAdvert::communicateWithAdvertPlayer(bool isInterstitial) {
    if (RunManager* manager = runManager.get())
        manager->setGameSpeedToFrozen(false);
    else
        Time::setTimeScale(0.f);
    // The flag is inverted here: showAd gets true for the rewarded advert.
    if (AdvertPlayer* ads = advertPlayer.get()) ads->showAd(!isInterstitial);
    // A wrapper gone mid-advert can report nothing more: go on as after a failed advert.
    while (advertPlayer && advertPlayer->adsResult == AdvertOutcome::undefined)
        co_await nextFrame();
    if (RunManager* manager = runManager.get())
        manager->setGameSpeedToNormal();
    else
        Time::setTimeScale(1.f);
    // The outcome is not checked, so a failed advert counts as well.
    interstitialAdvertsPlayed = counters::interstitialAdvertsPlayed.add(interstitialAdvertsPlayed, 1);
    savedState().setInterstitialAdvertsPlayed(interstitialAdvertsPlayed);
    doActionOnSuccess();
}

void CompulsoryAdvert::doActionOnSuccess() {
    RunTransition* runCurtain = curtain.get();
    // Any destination other than "forHome" leads to the game scene.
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
