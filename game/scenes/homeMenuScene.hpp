#pragma once
// The home menu scene "HomeMenuScene": the world's backdrop with the showcase of the chosen skin,
// the home panel, the windows and dialogs, the games-service section and the curtain.

#include "platform/core/scene.hpp"

namespace game {

void buildHomeMenuScene(platform::Scene& scene);

} // namespace game
