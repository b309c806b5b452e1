#pragma once
// What a box group or a box may carry that ends the run.

namespace game {

enum class SpawnableObstacle { nothing = 0, boxObstacle = 1 };

} // namespace game
