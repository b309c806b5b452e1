#pragma once
// The names the game's scenes are registered and loaded by. A component that loads a scene needs
// only these, not the registry that builds every scene (which would make it include them all).

namespace game {

inline constexpr const char* initSceneName = "InitScene";
inline constexpr const char* homeMenuSceneName = "HomeMenuScene";
inline constexpr const char* gameSceneName = "GameScene";

} // namespace game
