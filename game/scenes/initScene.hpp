#pragma once
// The start-up scene "InitScene": the title over the world's backdrop, the privacy notice for a
// new player, the curtain over to the home menu, and the process-wide service objects.

#include "platform/core/scene.hpp"

namespace game {

void buildInitScene(platform::Scene& scene);

} // namespace game
