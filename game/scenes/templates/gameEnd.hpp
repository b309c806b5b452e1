#pragma once
// The game-end menu's summary: the run's score, counted up when the menu opens, on a badge above
// the card (with a NEW BEST badge when the run set the best score), and a row on the card with
// the best score and the iCoins the run picked up. Wants the manager's score counter wired.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class RunManager;
class GameEndCounter;

GameEndCounter& addGameEndSummary(GameObject& gameEndMenu, RunManager& manager);

} // namespace game
