#include "platform/physics/collider.hpp"

#include "platform/core/gameObject.hpp"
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
    return gameObject().getComponentInParent<Rigidbody>();
}

int Collider::layer() const {
    return gameObject().layer();
}

Aabb Collider::bounds() const {
    return boundsOf(worldShape());
}

} // namespace platform
