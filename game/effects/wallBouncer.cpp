#include "game/effects/wallBouncer.hpp"

#include "platform/core/numberFormat.hpp"

namespace game {

void WallBouncer::onEnable() {
    rb = Ref<Rigidbody>(getComponent<Rigidbody>());
    if (Rigidbody* body = rb.get()) body->setVelocity(initialVelocity);
}

void WallBouncer::update() {
    if (Rigidbody* body = rb.get()) lastFrameVelocity = body->velocity();
}

void WallBouncer::onCollisionEnter(const Collision& collision) {
    Rigidbody* body = rb.get();
    if (!body || collision.contactCount() == 0) return;
    const glm::vec3 normal = collision.getContact(0).normal;
    const float speed = glm::length(lastFrameVelocity);
    // A body that had not moved yet has no direction to mirror: it leaves along the normal, so it
    // still never goes slower than minVelocity after a contact.
    const glm::vec3 direction = speed > 0.f ? glm::reflect(lastFrameVelocity / speed, normal) : normal;
    Log::info("Out Direction: (" + formatGeneral(direction.x) + ", " + formatGeneral(direction.y) + ", " +
              formatGeneral(direction.z) + ")");
    body->setVelocity(direction * std::max(speed, minVelocity));
}

} // namespace game
