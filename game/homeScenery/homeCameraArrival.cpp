/*
 * Places the camera at its starting depth and eases it toward finalCamLocalPosition. smoothDamp
 * carries its speed in velocity from frame to frame, so resetting it would make the glide jerk.
 */
#include "game/homeScenery/homeCameraArrival.hpp"

namespace game {

namespace {
constexpr float startingDepth = 2.1f;
}

void HomeCameraArrival::start() {
    glm::vec3 position = transform().localPosition();
    position.z = startingDepth;
    transform().setLocalPosition(position);
}

void HomeCameraArrival::update() {
    transform().setLocalPosition(smoothDamp(transform().localPosition(), finalCamLocalPosition, velocity,
                                            positionAdaptSmooth * Time::deltaTime()));
}

} // namespace game
