#pragma once
// The sweep a run is left or continued behind (the run's curtain): what the run's manager, its
// continuation offer and the compulsory advert ask of it. They hold a Ref to this and the curtain
// implements it, so the run includes no curtain.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

#include <string_view>

namespace game {

class ContinuationOffer;

class RunTransition : public Component {
  public:
    // Process-wide: true once the current run was continued by watching a rewarded advert.
    static inline bool playerHasWatchedAnAd = false;

    // "toHome", "toReplay", "toContinue" or "toWatchAdToContinue".
    virtual void activateTransition(std::string_view gameState) = 0;
    // The continuation advert was watched to its end: the sweep goes on and the run is prepared.
    virtual void adsFinishedPlaying() = 0;
    // The continuation advert failed, was skipped or could not be shown: the sweep goes on without
    // preparing a continue, and once the screen is clear the offer opens again.
    virtual void adsFailedPlaying() = 0;
    // The compulsory advert is over: on to the scene the sweep was going to.
    virtual void adsClosedProceedToHome() = 0;
    virtual void adsClosedProceedToGame() = 0;
    // The offer to open again after a failed advert, unless the scene named one already.
    virtual void useOfferUnlessSet(ContinuationOffer& offer) = 0;
};

} // namespace game
