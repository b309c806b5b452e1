#pragma once
// Every scene of the game, registered by name with the engine.

#include "platform/core/engine.hpp"

namespace game {

inline constexpr const char* initSceneName = "InitScene";
inline constexpr const char* homeMenuSceneName = "HomeMenuScene";
inline constexpr const char* gameSceneName = "GameScene";

void registerScenes(platform::Engine& engine);

} // namespace game
