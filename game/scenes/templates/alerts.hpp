#pragma once
// The run's alert box (under the HUD, below the score) and the alert manager that fills it.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class alertManager;
class game_collectablesCounter;

alertManager& buildAlerts(Scene& scene, Transform& hud, game_collectablesCounter& counter);

} // namespace game
