#pragma once
// The continuation offer's window in "GameScene": a card over a shade with the countdown, the
// pay button (its price on the child "icoin_price_Text") and the watch-advert button.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class GameContinuation_Manager;
class gameManager_GameSide;
class game_collectablesCounter;

// Lays the window under `canvas` (hidden once the scene starts) and its manager, wired to the
// run manager and the score counter; the curtain is found through the run manager's canvas.
GameContinuation_Manager& buildContinuationOffer(Transform& canvas, gameManager_GameSide& manager,
                                                 game_collectablesCounter& counter);

} // namespace game
