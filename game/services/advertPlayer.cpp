/*
 * Starts the advert service and turns its callbacks into one value, adsResult, that others can
 * poll. awake registers this object as the listener, showAd clears the value and asks for a
 * placement, and onAdvertFinished or onAdvertError later writes how it ended.
 */
#include "game/services/advertPlayer.hpp"

#include "game/services/serviceTexts.hpp"
#include "platform/app/settings.hpp"
#include "platform/services/services.hpp"

namespace game {

AdvertPlayer::AdvertPlayer()
    : gameId(Settings::active().get("adverts_game_id")),
      adTestMode(Settings::active().getFlag("adverts_test_mode")) {}

void AdvertPlayer::awake() {
    // A second copy leaves here, before it can register itself as a listener.
    if (!claimSingleton(*this)) return;
    Services::adverts().initialise(gameId, adTestMode, this);
}

void AdvertPlayer::onDestroy() {
    // Only the kept copy registered, so only it has a listener to remove; the service must not go
    // on calling a destroyed object.
    if (!isKeptSingleton(*this)) return;
    Services::adverts().removeListener(this);
}

bool AdvertPlayer::rewardedIsReady() const {
    return Services::adverts().isReady(rewardedPlacement);
}

bool AdvertPlayer::interstitialIsReady() const {
    return Services::adverts().isReady(interstitialPlacement);
}

void AdvertPlayer::showAd(bool isRewardAd) {
    // Cleared before anything else, or a caller polling for this advert could read the previous
    // one's outcome.
    adsResult = AdvertOutcome::undefined;
    giveLocalServicesTheirTexts();
    if (isRewardAd) {
        if (rewardedIsReady()) {
            Services::adverts().show(rewardedPlacement);
            return;
        }
        Log::error("Error:: Could not show reward Ad because it hasn't been loaded.");
    } else {
        if (interstitialIsReady()) {
            Services::adverts().show(interstitialPlacement);
            return;
        }
        Log::error("Error:: Could not show instatitial Ad because it hasn't been loaded.");
    }
    // Both ready branches have returned by now, so this is reached only when nothing was shown and
    // no callback will follow.
    adsResult = AdvertOutcome::failed;
}

// Nothing is stored here because showAd asks the service for readiness at the moment of showing.
void AdvertPlayer::onAdvertReady(std::string_view placement) {
    (void)placement;
}

void AdvertPlayer::onAdvertStarted(std::string_view placement) {
    (void)placement;
}

void AdvertPlayer::onAdvertError(std::string_view message) {
    (void)message;
    Log::error("Error:: Could not show Ad.");
    adsResult = AdvertOutcome::failed;
}

void AdvertPlayer::onAdvertFinished(std::string_view placement, AdvertResult result) {
    (void)placement;
    // Skipped and finished are kept apart so that a caller can tell an advert watched to its end
    // from one cut short.
    switch (result) {
    case AdvertResult::failed:
        Log::warning("The Ad failed to load? Probably Internet issue?");
        adsResult = AdvertOutcome::failed;
        break;
    case AdvertResult::skipped:
        Log::info("Player skipped the advert");
        adsResult = AdvertOutcome::skipped;
        break;
    case AdvertResult::finished:
        Log::info("Player finished watching ads");
        adsResult = AdvertOutcome::finished;
        break;
    }
}

} // namespace game
