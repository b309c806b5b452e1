/*
 * Shows reward and interstitial adverts through the platform service and keeps the outcome of the
 * latest request in adsResult. ShowAd clears that field to Undefined, and either ShowAd itself or
 * a later service callback fills it in. One kept instance registers itself as the service's
 * listener in awake and withdraws in onDestroy.
 */
#include "game/services/AdsPlayer.hpp"

#include "platform/app/settings.hpp"
#include "platform/services/services.hpp"

namespace game {

AdsPlayer::AdsPlayer()
    : gameId(Settings::active().get("adverts_game_id")),
      adTestMode(Settings::active().getFlag("adverts_test_mode")) {}

void AdsPlayer::awake() {
    // A surplus copy stops here, so the service is initialised by the kept instance alone.
    if (!claimSingleton(*this)) return;
    Services::adverts().initialise(gameId, adTestMode, this);
}

void AdsPlayer::onDestroy() {
    // A discarded copy never registered, so it leaves the service untouched.
    if (!isKeptSingleton(*this)) return;
    Services::adverts().removeListener(this);
}

bool AdsPlayer::rewardAdIsReady() const {
    return Services::adverts().isReady(rewardAdPlacementID);
}

bool AdsPlayer::instatitialAdIsReady() const {
    return Services::adverts().isReady(instatitialAdPlacementID);
}

void AdsPlayer::ShowAd(bool isRewardAd) {
    // Cleared before show is called, so an outcome reported during that call is not overwritten
    // and an earlier advert's result cannot be taken for this one's.
    adsResult = adsEndStatus::Undefined;
    if (isRewardAd) {
        if (rewardAdIsReady()) {
            Services::adverts().show(rewardAdPlacementID);
            return;
        }
        Log::error("Error:: Could not show reward Ad because it hasn't been loaded.");
    } else {
        if (instatitialAdIsReady()) {
            Services::adverts().show(instatitialAdPlacementID);
            return;
        }
        Log::error("Error:: Could not show instatitial Ad because it hasn't been loaded.");
    }
    // Reached only when the wanted placement was not ready. No callback will follow in that case,
    // so the failure is recorded here.
    adsResult = adsEndStatus::Failed;
}

// Nothing is stored, because readiness is asked of the service at the moment it is needed.
void AdsPlayer::onAdvertReady(std::string_view placement) {
    (void)placement;
}

void AdsPlayer::onAdvertStarted(std::string_view placement) {
    (void)placement;
}

void AdsPlayer::onAdvertError(std::string_view message) {
    (void)message;
    Log::error("Error:: Could not show Ad.");
    adsResult = adsEndStatus::Failed;
}

// The placement is not checked: the result counts for whichever advert was requested last.
void AdsPlayer::onAdvertFinished(std::string_view placement, AdvertResult result) {
    (void)placement;
    switch (result) {
    case AdvertResult::failed:
        Log::warning("The Ad failed to load? Probably Internet issue?");
        adsResult = adsEndStatus::Failed;
        break;
    case AdvertResult::skipped:
        Log::info("Player skipped the advert");
        adsResult = adsEndStatus::Skipped;
        break;
    case AdvertResult::finished:
        Log::info("Player finished watching ads");
        adsResult = adsEndStatus::Finished;
        break;
    }
}

} // namespace game
