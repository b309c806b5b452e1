#pragma once
// The nearest thing a ray cast found. Game code keeps the last hit in a field, so the collider is
// held by a weak reference that reads null once it is destroyed.

#include "platform/core/fields.hpp"
#include "platform/core/ref.hpp"

#include <glm/vec3.hpp>

namespace platform {

class Collider;

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    HOPLINE_FIELDS(collider, point, normal, distance)
};

} // namespace platform
