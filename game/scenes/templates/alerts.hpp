#pragma once
// The run's alert box (under the HUD, below the score) and the alert manager that fills it.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class AlertManager;
class ScoreCounter;

AlertManager& buildAlerts(Scene& scene, Transform& hud, ScoreCounter& counter);

} // namespace game
