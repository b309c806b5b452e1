/*
 * Fixes two end points from the camera's starting position, then moves to one at a steady speed
 * and swaps goals on arrival.
 */
#include "game/homeScenery/homeCameraSway.hpp"

#include "game/audio/playerComfort.hpp"

namespace game {

void HomeCameraSway::start() {
    const glm::vec3 origin = transform().position();
    position1 = origin + glm::vec3(xDelta1, 0.f, 0.f);
    position2 = origin + glm::vec3(xDelta2, 0.f, 0.f);
    destPosition = position1;
}

void HomeCameraSway::update() {
    // At the default offsets and speed, a full crossing takes 1 / 0.2 = 5 seconds at motion scale
    // 1.
    transform().setPosition(
        moveTowards(transform().position(), destPosition,
                    smoothSpeed * PlayerComfort::sceneryMotionScale() * Time::deltaTime()));
    if (!approximately(transform().position(), destPosition)) return;
    if (posId == 1) {
        posId = 2;
        destPosition = position2;
    } else {
        posId = 1;
        destPosition = position1;
    }
}

} // namespace game
