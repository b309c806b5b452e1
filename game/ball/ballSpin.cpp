/*
 * Scales the turn by frame time: 1/60 s gives about 9.3 degrees.
 */
#include "game/ball/ballSpin.hpp"

namespace game {

void BallSpin::update() {
    transform().rotate(glm::vec3(1.f, 0.f, 0.f), degreesPerSecond * Time::deltaTime(), Space::self);
}

} // namespace game
