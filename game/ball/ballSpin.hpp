#pragma once
// The ball's body spins forwards about its own x axis in game time, so it rolls through every
// flight and stands still while the game is frozen.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class BallSpin : public Component {
  public:
    static constexpr float degreesPerSecond = 560.f;

    void update() override;
};

} // namespace game
