#pragma once
// The run's menus in "GameScene", pause, game end and the rating question after a new best: each
// a solid card over a shade, in the continuation offer's style, with a title and two choices as
// the menu's direct children.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class RunManager;

// Each hands itself to the run manager, which shows and hides it.
GameObject& buildPauseMenu(Transform& canvas, RunManager& manager);
// The menu's first child is its card: the run manager plays the opening sound found there.
GameObject& buildGameEndMenu(Transform& canvas, RunManager& manager);
// Drawn above the game-end menu, over which it opens.
GameObject& buildRatingDialog(Transform& canvas, RunManager& manager);

} // namespace game
