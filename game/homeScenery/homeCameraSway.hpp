#pragma once
// The home camera's slow sway: back and forth at a steady speed between two sideways offsets of
// where it was placed.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class HomeCameraSway : public Component {
  public:
    float xDelta1 = -0.5f;
    float xDelta2 = 0.5f;
    float smoothSpeed = 0.2f; // units per second
    glm::vec3 velocity{0.f};  // kept for the scene's sake; the sway moves at a constant speed
    glm::vec3 position1{0.f};
    glm::vec3 position2{0.f};
    glm::vec3 destPosition{0.f};
    int posId = 1;

    void start() override;
    void update() override;

    HOPLINE_FIELDS(xDelta1, xDelta2, smoothSpeed, velocity, position1, position2, destPosition, posId)
};

} // namespace game
