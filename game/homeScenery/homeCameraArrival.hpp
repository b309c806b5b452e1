#pragma once
// The home camera's arrival: it starts pulled in to z = 2.1 and glides out to its resting local
// position on a critically damped spring.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class HomeCameraArrival : public Component {
  public:
    float positionAdaptSmooth = 1.f; // times the frame time gives the smoothing time
    glm::vec3 finalCamLocalPosition{0.f};
    glm::vec3 velocity{0.f};

    void start() override;
    void update() override;

    HOPLINE_FIELDS(positionAdaptSmooth, finalCamLocalPosition, velocity)
};

} // namespace game
