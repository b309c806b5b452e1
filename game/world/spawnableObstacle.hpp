#pragma once
// What a box group or a box may carry that ends the run: nothing, or one of the obstacle kinds,
// numbered from 1 in the order of obstacleKinds (the box obstacle, the first, is 1).

#include "game/world/obstacleKinds.hpp"

#include <array>
#include <cstddef>

namespace game {

enum class SpawnableObstacle : int { nothing = 0 };

constexpr SpawnableObstacle spawnableObstacle(const ObstacleKind& kind) {
    return static_cast<SpawnableObstacle>(obstacleKindIndex(kind) + 1);
}

// The kind carried, or null for nothing.
constexpr const ObstacleKind* obstacleKindOf(SpawnableObstacle obstacle) {
    const auto n = static_cast<size_t>(obstacle);
    return n >= 1 && n <= obstacleKinds.size() ? obstacleKinds[n - 1] : nullptr;
}

namespace detail {

constexpr size_t laidObstacleCount() {
    size_t n = 0;
    for (const ObstacleKind* kind : obstacleKinds)
        if (kind->spawn == ObstacleSpawn::onLandingBoxes) ++n;
    return n;
}

} // namespace detail

// The kinds the spawner lays on the landing boxes, in the order of obstacleKinds: a box's
// obstacle roll draws among nothing and these.
inline constexpr std::array<SpawnableObstacle, detail::laidObstacleCount()> laidObstacles = [] {
    std::array<SpawnableObstacle, detail::laidObstacleCount()> laid{};
    size_t n = 0;
    for (const ObstacleKind* kind : obstacleKinds)
        if (kind->spawn == ObstacleSpawn::onLandingBoxes) laid[n++] = spawnableObstacle(*kind);
    return laid;
}();

} // namespace game
