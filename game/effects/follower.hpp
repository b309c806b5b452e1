#pragma once
// A follower: after everything else has moved this frame, it springs towards its target plus an
// offset and turns to face the target.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class Follower : public Component {
  public:
    Ref<Transform> target;
    float smoothSpeed = 5.f; // times the frame time gives the smoothing time
    glm::vec3 offset{0.f};
    glm::vec3 velocity{0.f};

    void lateUpdate() override;

    HOPLINE_FIELDS(target, smoothSpeed, offset, velocity)
};

} // namespace game
