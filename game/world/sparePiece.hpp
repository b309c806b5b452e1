#pragma once
// The kinds of piece a box can carry, each kept on its own shelf of spares by the spawner.

namespace game {

enum class SparePiece { iCoin = 0, powerUp = 1, boxObstacle = 2 };

} // namespace game
