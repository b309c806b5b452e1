#pragma once
// The pickups a box can carry, each kept on its own shelf of spares by the spawner (the
// obstacles' spares are on shelves of their own, one per obstacle kind).

namespace game {

enum class SparePiece { iCoin = 0, powerUp = 1 };

} // namespace game
