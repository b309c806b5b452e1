#pragma once
// The quadratic Bezier curve of a flight.

#include <glm/glm.hpp>

namespace game {

class Bezier {
  public:
    // t is clamped to [0, 1], so a flight that overshoots its end in one frame stays on the box.
    static glm::vec3 getPoint(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t);
};

} // namespace game
