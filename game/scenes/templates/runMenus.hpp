#pragma once
// The run's two menus in "GameScene", pause and game end: each a solid card over a shade, in the
// continuation offer's style, with a title and two choices as the menu's direct children.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class gameManager_GameSide;

// Both hand themselves to the run manager, which shows and hides them.
GameObject& buildPauseMenu(Transform& canvas, gameManager_GameSide& manager);
// The menu's first child is its card: the run manager plays the opening sound found there.
GameObject& buildGameEndMenu(Transform& canvas, gameManager_GameSide& manager);

} // namespace game
