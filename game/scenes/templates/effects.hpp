#pragma once
// Templates of the ball's power effects and the box's touch glow: the energy aura the ball wears
// in power-up mode, the blast field, the burst left where the ball is lost, and the glow and
// collision sign every landing box carries.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class LandingBox;

ObjectTemplate makeAuraTemplate();
ObjectTemplate makeBlastTemplate();
ObjectTemplate makeExplosionTemplate();
// Adds the glow surface, the collision sign and their BoxGlow to a landing box whose
// top is `topY` above its centre.
void addBoxTouchGlow(Scene& scene, LandingBox& box, float topY);

} // namespace game
