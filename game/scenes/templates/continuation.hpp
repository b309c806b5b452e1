#pragma once
// The continuation offer's window in "GameScene": a card over a shade with the countdown, the
// pay button (its price on the child "icoin_price_Text") and the watch-advert button.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class ContinuationOffer;
class RunManager;
class ScoreCounter;

// Lays the window under `canvas` (hidden once the scene starts) and its manager, wired to the
// run manager and the score counter; the curtain is found through the run manager's canvas.
ContinuationOffer& buildContinuationOffer(Transform& canvas, RunManager& manager, ScoreCounter& counter);

} // namespace game
