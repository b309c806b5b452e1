#include "platform/physics/sphereCollider.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace platform {

WorldShape SphereCollider::shapeUnder(const glm::mat4& localToWorld) const {
    // The matrix's column lengths are the object's absolute world scale along its own axes.
    const float largestScale =
        std::max({glm::length(glm::vec3(localToWorld[0])), glm::length(glm::vec3(localToWorld[1])),
                  glm::length(glm::vec3(localToWorld[2]))});
    WorldShape shape;
    shape.kind = WorldShape::Kind::sphere;
    shape.sphere.center = glm::vec3(localToWorld * glm::vec4(center_, 1.0f));
    shape.sphere.radius = std::abs(radius_) * largestScale;
    return shape;
}

} // namespace platform
