/*
 * Turns its object about its own x axis, scaled by frame time.
 */
#include "game/ball/ballRotationProperty.hpp"

namespace game {

void ballRotationProperty::update() {
    transform().rotate(glm::vec3(1.f, 0.f, 0.f), degreesPerSecond * Time::deltaTime(), Space::self);
}

} // namespace game
