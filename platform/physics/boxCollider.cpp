/*
 * Supplies the box shape that Collider caches, built from the world matrix and the local center
 * and size.
 */
#include "platform/physics/boxCollider.hpp"

#include "platform/physics/shapeQueries.hpp"

namespace platform {

WorldShape BoxCollider::shapeUnder(const glm::mat4& localToWorld) const {
    WorldShape shape;
    shape.kind = WorldShape::Kind::box;
    shape.box = orientedBoxFrom(localToWorld, center_, size_);
    return shape;
}

} // namespace platform
