#pragma once
// The game-end menu's summary: the run's score, counted up when the menu opens.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class RunManager;
class GameEndCounter;

GameEndCounter& addGameEndSummary(GameObject& gameEndMenu, RunManager& manager);

} // namespace game
