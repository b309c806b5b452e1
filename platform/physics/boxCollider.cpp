#include "platform/physics/boxCollider.hpp"

#include "platform/core/transform.hpp"
#include "platform/physics/shapeQueries.hpp"

namespace platform {

WorldShape BoxCollider::worldShape() const {
    WorldShape shape;
    shape.kind = WorldShape::Kind::box;
    shape.box = orientedBoxFrom(transform().localToWorldMatrix(), center_, size_);
    return shape;
}

} // namespace platform
