#pragma once
// The one advert wrapper of the process: it starts the advertising service, shows the
// interstitial or the rewarded placement on request and keeps the outcome of the latest advert
// in `adsResult`, which the callers poll once per frame. It lives for the whole process from the
// first scene that holds one; a scene loaded later with its own copy finds this one alive and
// its copy removes itself at once.

#include "game/prelude.hpp"
#include "game/services/advertOutcome.hpp"
#include "game/services/keptSingleton.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/services/adverts.hpp"

#include <string>
#include <string_view>

namespace game {

class AdvertPlayer : public Component, public AdvertsListener, public KeptSingleton<AdvertPlayer> {
  public:
    // The game identifier and test mode come from the settings ("adverts_game_id",
    // "adverts_test_mode"): no identifier is written into the code.
    AdvertPlayer();

    std::string gameId;
    bool adTestMode = false;
    static constexpr std::string_view rewardedPlacement = AdvertPlacements::rewarded;
    static constexpr std::string_view interstitialPlacement = AdvertPlacements::interstitial;
    AdvertOutcome adsResult = AdvertOutcome::undefined;

    // The live wrapper, or null when no scene has created one yet.

    bool rewardedIsReady() const;
    bool interstitialIsReady() const;
    // Clears the outcome and shows the placement; a placement that is not ready reports Failed
    // at once, so nobody waits for an advert that never starts.
    void showAd(bool isRewardAd);

    void awake() override;
    void onDestroy() override;

    void onAdvertReady(std::string_view placement) override;
    void onAdvertStarted(std::string_view placement) override;
    void onAdvertError(std::string_view message) override;
    void onAdvertFinished(std::string_view placement, AdvertResult result) override;

  private:
    HOPLINE_FIELDS(gameId, adTestMode, adsResult)
};

} // namespace game
