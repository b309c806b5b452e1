#pragma once
// Every scene of the game, registered by name with the engine.

#include "game/scenes/sceneNames.hpp"
#include "platform/core/engine.hpp"

namespace game {

void registerScenes(platform::Engine& engine);

} // namespace game
