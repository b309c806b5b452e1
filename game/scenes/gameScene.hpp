#pragma once
// The run scene "GameScene": camera, light and fog, the ball on its track, the box spawner, and
// the HUD with the score, the iCoins, the pause button and the two steering buttons.

#include "platform/core/scene.hpp"

namespace game {

void buildGameScene(platform::Scene& scene);

} // namespace game
