#include "game/scenery/wall_bouncer.hpp"

#include <sstream>

namespace game {

void wall_bouncer::onEnable() {
    rb = Ref<Rigidbody>(getComponent<Rigidbody>());
    if (Rigidbody* body = rb.get()) body->setVelocity(initialVelocity);
}

void wall_bouncer::update() {
    if (Rigidbody* body = rb.get()) lastFrameVelocity = body->velocity();
}

void wall_bouncer::onCollisionEnter(const Collision& collision) {
    Rigidbody* body = rb.get();
    if (!body || collision.contactCount() == 0) return;
    const glm::vec3 normal = collision.getContact(0).normal;
    const float speed = glm::length(lastFrameVelocity);
    // A body at rest has no direction to mirror; it stays at rest rather than taking a NaN one.
    const glm::vec3 direction =
        speed > 0.f ? glm::reflect(lastFrameVelocity / speed, normal) : glm::vec3(0.f);
    std::ostringstream text;
    text << "Out Direction: (" << direction.x << ", " << direction.y << ", " << direction.z << ")";
    Log::info(text.str());
    body->setVelocity(direction * std::max(speed, minVelocity));
}

} // namespace game
