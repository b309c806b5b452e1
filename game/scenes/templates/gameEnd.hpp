#pragma once
// The game-end menu's summary: the run's score, counted up when the menu opens.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class gameManager_GameSide;
class Gameend_collectedUnitsCounter;

Gameend_collectedUnitsCounter& addGameEndSummary(GameObject& gameEndMenu, gameManager_GameSide& manager);

} // namespace game
