#include "platform/physics/sphereCollider.hpp"

#include "platform/core/transform.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

WorldShape SphereCollider::worldShape() const {
    const Transform& t = transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    WorldShape shape;
    shape.kind = WorldShape::Kind::sphere;
    shape.sphere.center = glm::vec3(t.localToWorldMatrix() * glm::vec4(center_, 1.0f));
    shape.sphere.radius = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
    return shape;
}

} // namespace platform
