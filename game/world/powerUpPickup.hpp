#pragma once
// The power-up pickup on a landing box: a pickup whose trigger volume carries "Power up", which
// is what puts the ball into power-up mode; collected, it bursts and hides itself 2 s later.

#include "game/prelude.hpp"
#include "game/world/pickup.hpp"
#include "platform/core/fields.hpp"

namespace game {

class PowerUpPickup : public Pickup {
  public:
    static constexpr float spinDegreesPerSecond = 150.f; // about the gem holder's own z
    static constexpr float hideAfterSeconds = 2.f;

    PowerUpPickup() : Pickup({0.f, 0.f, 1.f}, spinDegreesPerSecond, hideAfterSeconds) {}
};

} // namespace game
