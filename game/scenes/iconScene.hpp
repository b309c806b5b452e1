#pragma once
// "IconScene": the game's icon as its own renderer draws it. The ball in mid-hop over a landing
// box with its ring, in the first world's colours, on the first world's sky, filling a square
// picture; no text, so it reads at 48 pixels. The package's icons are screenshots of it.

#include "platform/core/scene.hpp"

namespace game {

inline constexpr const char* iconSceneName = "IconScene";

void buildIconScene(platform::Scene& scene);

} // namespace game
