#pragma once
// The camera's part in the ball's strong moments: a shake for each, and the snap back behind the
// ball when a continue puts it back a flight. The ball holds a Ref to this and the run camera
// implements it, so the ball includes no camera.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class BallCamera : public Component {
  public:
    // Straight to its place behind the ball, at rest.
    virtual void snapBehindBall() = 0;
    virtual void doGameOverCameraShake() = 0;
    virtual void doStrongCameraShake() = 0;
    virtual void doBallPowerupCameraShake() = 0;
};

} // namespace game
