#pragma once
// Templates of what a landing box carries and of its ring: the iCoin, the power-up (its trigger
// tagged "Power up") and the inner ring that bumps when the ball lands. Pickups are built at the
// box's centre and float just above its top, where the landing ball passes through them.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class LandingBox;

ObjectTemplate makeICoinTemplate();
ObjectTemplate makePowerUpTemplate();
// Adds the inner ring to a landing box whose top is `topY` above its centre and links it as the
// box's bumper; coloured `ringColour`.
void addInnerRing(Scene& scene, LandingBox& box, float topY, Color ringColour);

} // namespace game
