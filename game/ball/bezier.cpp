/*
 * Blends the points with weights that sum to 1: 0.25, 0.5, 0.25 at t = 0.5.
 */
#include "game/ball/bezier.hpp"

#include <algorithm>

namespace game {

glm::vec3 Bezier::getPoint(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float u = 1.f - t;
    return (u * u) * p0 + (t * 2.f * u) * p1 + (t * t) * p2;
}

} // namespace game
