#pragma once
// Templates of the things the ball must not touch: the box obstacle that slides onto a landing
// box (its root at the box's centre), the glass box with its shards and the plasma box. Each
// carries its kind's lethal tag (world/obstacleKinds.hpp) on its trigger volume.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

struct ObstacleKind;

ObjectTemplate makeBoxObstacleTemplate();
ObjectTemplate makeGlassBoxTemplate();
ObjectTemplate makePlasmaBoxTemplate();
// The template of any kind in obstacleKinds; an empty one (and an error) for a kind without one.
ObjectTemplate makeObstacleTemplate(const ObstacleKind& kind);

} // namespace game
