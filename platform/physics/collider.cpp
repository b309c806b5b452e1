/*
 * Numbers the colliders and caches each one's world shape together with its bounds. bounds() goes
 * through worldShape(), so both are rebuilt together when the world matrix differs or a setter has
 * cleared shapeKnown_.
 */
#include "platform/physics/collider.hpp"

#include "platform/core/gameObject.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/shapeQueries.hpp"

namespace platform {
namespace {

uint32_t nextSerial() {
    static uint32_t last = 0;
    return ++last;
}

} // namespace

Collider::Collider() : serial_(nextSerial()) {}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody>(true);
}

int Collider::layer() const {
    return gameObject().layer();
}

const WorldShape& Collider::worldShape() const {
    const glm::mat4& matrix = transform().localToWorldMatrix();
    // shapeKnown_ starts false, so the initial identity matrix cannot pass for a cached result.
    if (!shapeKnown_ || matrix != shapeMatrix_) {
        shape_ = shapeUnder(matrix);
        bounds_ = boundsOf(shape_);
        shapeMatrix_ = matrix;
        shapeKnown_ = true;
    }
    return shape_;
}

const Aabb& Collider::bounds() const {
    worldShape();
    return bounds_;
}

} // namespace platform
